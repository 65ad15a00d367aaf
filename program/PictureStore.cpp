/*
 * Lays the whole picture store out in one block of words: first the slots, then the buffers, then
 * the loaded flags. The accessors only pick a span into words_, so words_ must not be resized once
 * the constructor has run.
 */
#include "program/PictureStore.h"

namespace petalys {

PictureStore::PictureStore() : words_(kStoreWords, 0) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    slots_[i] = std::span<std::uint16_t>(words_).subspan(at, kSlotWords[i]);
    at += kSlotWords[i];
  }
  for (std::size_t i = 0; i < kBufferCount; ++i) {
    buffers_[i] = std::span<std::uint16_t>(words_).subspan(at, kBufferWords[i]);
    at += kBufferWords[i];
  }
  // With the slots and buffers placed, at is 87,020, which leaves the last 11 words for the flags.
  flags_ = std::span<std::uint16_t>(words_).subspan(at, kLoadedFlagCount);
}

std::span<std::uint16_t> PictureStore::slot(Slot s) { return slots_[static_cast<std::size_t>(s)]; }

std::span<std::uint16_t> PictureStore::buffer(Buffer b) {
  return buffers_[static_cast<std::size_t>(b)];
}

std::span<std::uint16_t> PictureStore::target(PictureTarget t) {
  return t.isBuffer ? buffers_[static_cast<std::size_t>(t.index)]
                    : slots_[static_cast<std::size_t>(t.index)];
}

}  // namespace petalys
