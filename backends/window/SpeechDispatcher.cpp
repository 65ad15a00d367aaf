#include "backends/window/SpeechDispatcher.h"

#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#ifdef PETALYS_HAVE_SPEECHD
#include <libspeechd.h>
#endif

namespace pc::sdl {

#ifdef PETALYS_HAVE_SPEECHD
namespace {

constexpr const char* kLibrary = "libspeechd.so.2";

// The library's functions, found at run time; the header gives only their types.
struct SpeechLibrary {
  void* handle = nullptr;
  decltype(&spd_open) open = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;
  decltype(&spd_set_notification_on) notify = nullptr;

  bool load(std::string& whyNot) {
    handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      whyNot = std::string(kLibrary) + " not found";
      return false;
    }
    const auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
      return fn != nullptr;
    };
    if (find(open, "spd_open") && find(close, "spd_close") && find(say, "spd_say") &&
        find(cancel, "spd_cancel") && find(setLanguage, "spd_set_language") &&
        find(notify, "spd_set_notification_on")) {
      return true;
    }
    whyNot = std::string(kLibrary) + " lacks the functions it should have";
    dlclose(handle);
    handle = nullptr;
    return false;
  }
};

// The library's callbacks carry no context of their own: the one speaking flag of the run.
std::atomic<bool> gSpeaking{false};
std::atomic<std::size_t> gMessage{0};

void onEnd(std::size_t message, std::size_t, SPDNotificationType) {
  if (message == gMessage.load()) gSpeaking = false;
}

class SpeechDispatcher final : public SpeechSink {
 public:
  explicit SpeechDispatcher(const SpeechLibrary& lib) : lib_(lib), worker_([this] { work(); }) {}
  ~SpeechDispatcher() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    worker_.join();
    dlclose(lib_.handle);
  }

  void speak(const std::string& utf8) override {
    gSpeaking = true;
    {
      std::lock_guard lock(mutex_);
      text_ = utf8;
      cancel_ = true;
    }
    wake_.notify_one();
  }
  void stop() override {
    gSpeaking = false;
    {
      std::lock_guard lock(mutex_);
      text_.reset();
      cancel_ = true;
    }
    wake_.notify_one();
  }
  bool speaking() const override { return gSpeaking; }

 private:
  // The connection lives on this thread: opening it may start the service, which takes time.
  void work() {
    SPDConnection* connection = nullptr;
    bool failed = false;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || cancel_ || text_; });
      if (quit_) break;
      const bool cancel = cancel_;
      std::optional<std::string> text = std::move(text_);
      cancel_ = false;
      text_.reset();
      lock.unlock();
      if (!connection && !failed && text) {
        connection = lib_.open("petalys", "main", nullptr, SPD_MODE_THREADED);
        if (connection) {
          lib_.setLanguage(connection, "fr");
          connection->callback_end = onEnd;
          connection->callback_cancel = onEnd;
          lib_.notify(connection, SPD_END);
          lib_.notify(connection, SPD_CANCEL);
        } else {
          failed = true;
          std::cerr << "petalys: no speech (the speech-dispatcher service cannot be reached); F5 "
                       "does nothing\n";
        }
      }
      if (connection) {
        if (cancel) lib_.cancel(connection);
        if (text) {
          const int id = lib_.say(connection, SPD_TEXT, text->c_str());
          if (id > 0) gMessage = static_cast<std::size_t>(id);
          if (id <= 0) gSpeaking = false;
        }
      } else {
        gSpeaking = false;
      }
      lock.lock();
    }
    lock.unlock();
    if (connection) {
      lib_.cancel(connection);
      lib_.close(connection);
    }
  }

  SpeechLibrary lib_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::string> text_;
  bool cancel_ = false;
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<SpeechSink> openSpeechDispatcher(std::string& whyNot) {
  SpeechLibrary lib;
  if (!lib.load(whyNot)) return nullptr;
  return std::make_unique<SpeechDispatcher>(lib);
}

#else

std::unique_ptr<SpeechSink> openSpeechDispatcher(std::string& whyNot) {
  whyNot = "this build has no speech-dispatcher support";
  return nullptr;
}

#endif

}  // namespace pc::sdl
