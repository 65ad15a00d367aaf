// The picture store: twelve picture slots, eight image buffers and the loaded flags, all of fixed
// size and taken once at start-up (87,031 16-bit words), and the loader of picture files.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace petalys {

enum class Slot {
  Coufle, Flemal, Flefem, Formes, Inflor, Eglant, Fraise, Coupe, Pistil, Calice, Cerise, Pommie,
};
inline constexpr std::size_t kSlotCount = 12;
inline constexpr std::array<std::size_t, kSlotCount> kSlotWords = {
    2500, 1500, 1500, 6500, 3000, 7200, 11000, 3800, 2320, 900, 7500, 7500,
};

enum class Buffer {
  Panel, CardArea, MainMenuBlock, MenuBlock, List, ClockArea, MenuScreen, HotKeyScreen,
};
inline constexpr std::size_t kBufferCount = 8;
inline constexpr std::array<std::size_t, kBufferCount> kBufferWords = {
    6000, 2000, 1000, 1000, 3000, 800, 9000, 9000,
};

inline constexpr std::size_t kLoadedFlagCount = 11;

inline constexpr std::size_t kStoreWords = [] {
  std::size_t total = kLoadedFlagCount;
  for (std::size_t w : kSlotWords) total += w;
  for (std::size_t w : kBufferWords) total += w;
  return total;
}();
static_assert(kStoreWords == 87031);

// Where a picture file is read: a slot, or (for the series title) an image buffer.
struct PictureTarget {
  bool isBuffer = false;
  int index = 0;
  constexpr std::size_t words() const {
    return isBuffer ? kBufferWords[static_cast<std::size_t>(index)]
                    : kSlotWords[static_cast<std::size_t>(index)];
  }
};
constexpr PictureTarget inSlot(Slot s) { return {false, static_cast<int>(s)}; }
constexpr PictureTarget inBuffer(Buffer b) { return {true, static_cast<int>(b)}; }

// Every picture file of the lesson, where it is read, and its loaded flag (0: no flag, the
// title pictures).
struct PictureFile {
  std::string_view name;
  PictureTarget target;
  int flag;
};
inline constexpr std::array<PictureFile, 18> kPictureFiles = {{
    {"verdisca.DES", inBuffer(Buffer::MenuScreen), 0},
    {"petalys.DES", inSlot(Slot::Fraise), 0},
    {"pois11.des", inSlot(Slot::Inflor), 0},
    {"pois22.des", inSlot(Slot::Eglant), 0},
    {"pois44.des", inSlot(Slot::Cerise), 0},
    {"pois55.des", inSlot(Slot::Formes), 0},
    {"coufle.des", inSlot(Slot::Coufle), 10},
    {"flemal.des", inSlot(Slot::Flemal), 6},
    {"flefem.des", inSlot(Slot::Flefem), 6},
    {"formes.des", inSlot(Slot::Formes), 9},
    {"inflor.des", inSlot(Slot::Inflor), 7},
    {"coupe2.des", inSlot(Slot::Coupe), 8},
    {"calic2.des", inSlot(Slot::Calice), 8},
    {"pisti2.des", inSlot(Slot::Pistil), 8},
    {"eglant.des", inSlot(Slot::Eglant), 4},
    {"fraise.des", inSlot(Slot::Fraise), 3},
    {"pommie.des", inSlot(Slot::Pommie), 1},
    {"cerise.des", inSlot(Slot::Cerise), 2},
}};

// The picture file of that name, while compiling (an unknown name does not compile).
constexpr PictureFile FileNamed(std::string_view name) {
  for (const PictureFile& f : kPictureFiles) {
    if (f.name == name) return f;
  }
  throw "no picture file of that name";  // only ever evaluated while compiling
}

// The store itself: one allocation made at start-up, carved into the slots, buffers and flags.
class PictureStore {
 public:
  PictureStore();
  std::span<std::uint16_t> slot(Slot s);
  std::span<std::uint16_t> buffer(Buffer b);
  std::span<std::uint16_t> target(PictureTarget t);
  // How many bytes of a slot or buffer a picture really fills (0 until one is read or saved
  // there), and those words: putting the picture may use no more.
  std::size_t heldBytes(PictureTarget t) const { return held_[heldIndex(t)]; }
  void setHeldBytes(PictureTarget t, std::size_t bytes) { held_[heldIndex(t)] = bytes; }
  std::span<const std::uint16_t> picture(PictureTarget t) {
    return target(t).first(std::min(target(t).size(), (heldBytes(t) + 1) / 2));
  }
  // LoadedFlags: entry k is 1 when the pictures of group k are in their slots.
  std::uint16_t& loadedFlag(int group) { return flags_[static_cast<std::size_t>(group)]; }

 private:
  std::vector<std::uint16_t> words_;
  std::span<std::uint16_t> flags_;
  std::array<std::span<std::uint16_t>, kSlotCount> slots_;
  std::array<std::span<std::uint16_t>, kBufferCount> buffers_;
  static constexpr std::size_t heldIndex(PictureTarget t) {
    return (t.isBuffer ? kSlotCount : 0) + static_cast<std::size_t>(t.index);
  }
  std::array<std::size_t, kSlotCount + kBufferCount> held_{};
};

}  // namespace petalys
