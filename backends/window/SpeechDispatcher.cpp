/*
 * Speaks text through a library loaded at run time, with one worker thread making the calls to the
 * service. speak and stop only leave a request in Shared and wake the worker, which connects at
 * the first text, cancels what was being said and sends the new text. SpeechState tells whether
 * speech is going on, from a ticket per request and the message ids that the library's callbacks
 * report. Without PETALYS_HAVE_SPEECHD, opening returns null and a reason.
 */
#include "backends/window/SpeechDispatcher.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <map>
#include <optional>
#include <thread>
#include <type_traits>

#ifdef PETALYS_HAVE_SPEECHD
#include <libspeechd.h>
#endif

namespace pc::sdl {

// Clearing id_ keeps speaking() true until said() brings the new message's id, whatever ended
// earlier.
std::uint64_t SpeechState::asked() {
  std::lock_guard lock(mutex_);
  wanted_ = true;
  id_ = 0;
  return ++ticket_;
}

void SpeechState::said(std::uint64_t ticket, std::size_t id) {
  std::lock_guard lock(mutex_);
  // If text 2 is asked while text 1 is being sent, said() comes for ticket 1 when ticket_ is
  // already 2; taking its id would tie the state to the wrong message.
  if (ticket != ticket_) return;
  id_ = id;
  if (id == 0) wanted_ = false;
}

void SpeechState::ended(std::size_t id) {
  std::lock_guard lock(mutex_);
  lastEnded_ = std::max(lastEnded_, id);
}

void SpeechState::stopped() {
  std::lock_guard lock(mutex_);
  wanted_ = false;
}

bool SpeechState::speaking() const {
  std::lock_guard lock(mutex_);
  // If message 7 ends before said() has reported it, lastEnded_ is already 7 when id_ becomes 7; 7
  // < 7 is false, so speech counts as over at once.
  return wanted_ && (id_ == 0 || lastEnded_ < id_);
}

#ifdef PETALYS_HAVE_SPEECHD
namespace {

constexpr const char* kLibrary = "libspeechd.so.2";
constexpr auto kLongestClose = std::chrono::seconds(1);

// The library's functions, found at run time; the header gives only their types.
struct SpeechLibrary {
  void* handle = nullptr;
  decltype(&spd_open) open = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;
  decltype(&spd_set_notification_on) notify = nullptr;
  decltype(&spd_get_client_id) clientId = nullptr;

  bool load(const char* file, std::string& whyNot) {
    handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      whyNot = std::string(file) + " not found";
      return false;
    }
    const auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
      return fn != nullptr;
    };
    if (find(open, "spd_open") && find(close, "spd_close") && find(say, "spd_say") &&
        find(cancel, "spd_cancel") && find(setLanguage, "spd_set_language") &&
        find(notify, "spd_set_notification_on") && find(clientId, "spd_get_client_id")) {
      return true;
    }
    whyNot = std::string(file) + " lacks the functions it should have";
    dlclose(handle);
    handle = nullptr;
    return false;
  }
};

// The library's callbacks carry no context of their own, only the client's id: which speech
// object each connection belongs to. Never destroyed, so that a connection still closing when
// the program ends finds it.
struct Connections {
  std::mutex mutex;
  std::map<std::size_t, SpeechState*> byClient;
};
Connections& connections() {
  static auto* table = new Connections;
  return *table;
}

void onEnd(std::size_t message, std::size_t client, SPDNotificationType) {
  Connections& c = connections();
  std::lock_guard lock(c.mutex);
  // The table stays locked through ended(), so once work has erased its entry no callback can
  // still be using that SpeechState.
  if (const auto it = c.byClient.find(client); it != c.byClient.end()) it->second->ended(message);
}

// What the speech object and its thread share: the thread may outlive the object, when the
// service is slow to answer as the window closes.
struct Shared {
  SpeechLibrary lib;
  SpeechState state;
  std::mutex mutex;
  std::condition_variable wake;
  std::optional<std::string> text;
  std::uint64_t ticket = 0;
  bool cancel = false;
  bool quit = false;
  bool finished = false;
};

// The connection lives on this thread: opening it may start the service, which takes time.
void work(const std::shared_ptr<Shared>& s) {
  SPDConnection* connection = nullptr;
  bool failed = false;
  std::size_t client = 0;
  std::unique_lock lock(s->mutex);
  for (;;) {
    s->wake.wait(lock, [&] { return s->quit || s->cancel || s->text; });
    if (s->quit) break;
    const bool cancel = s->cancel;
    // The request is taken under the lock and carried out without it, so that speak and stop do
    // not wait for a slow service. A request made meanwhile is picked up on the next round.
    std::optional<std::string> text = std::move(s->text);
    const std::uint64_t ticket = s->ticket;
    s->cancel = false;
    // An optional that was moved from still holds a value, so without this reset the wait would
    // return at once with a text already taken.
    s->text.reset();
    lock.unlock();
    // Only a text opens the connection, so a stop alone does not start the service. A failure is
    // final: later texts end in said() with id 0, which stops them counting as spoken.
    if (!connection && !failed && text) {
      connection = s->lib.open("petalys", "main", nullptr, SPD_MODE_THREADED);
      if (connection) {
        s->lib.setLanguage(connection, "fr");
        const int id = s->lib.clientId(connection);
        client = id > 0 ? static_cast<std::size_t>(id) : 0;
        {
          // The entry is made before the callbacks are set, so that the first end reported finds
          // it.
          std::lock_guard table(connections().mutex);
          connections().byClient[client] = &s->state;
        }
        connection->callback_end = onEnd;
        connection->callback_cancel = onEnd;
        s->lib.notify(connection, SPD_END);
        s->lib.notify(connection, SPD_CANCEL);
      } else {
        failed = true;
        std::cerr << "petalys: no speech (the speech-dispatcher service cannot be reached); F5 "
                     "does nothing\n";
      }
    }
    if (connection) {
      // speak sets both requests, so the cancel has to go first: after say it could cut off the
      // new text.
      if (cancel) s->lib.cancel(connection);
      if (text) {
        const int id = s->lib.say(connection, SPD_TEXT, text->c_str());
        s->state.said(ticket, id > 0 ? static_cast<std::size_t>(id) : 0);
      }
    } else if (text) {
      s->state.said(ticket, 0);
    }
    lock.lock();
  }
  lock.unlock();
  if (connection) {
    {
      std::lock_guard table(connections().mutex);
      connections().byClient.erase(client);
    }
    s->lib.cancel(connection);
    s->lib.close(connection);
  }
  // The library is unloaded only after close, which is itself code inside it.
  dlclose(s->lib.handle);
  lock.lock();
  s->finished = true;
  s->wake.notify_all();
}

class SpeechDispatcher final : public SpeechSink {
 public:
  explicit SpeechDispatcher(const SpeechLibrary& lib) : shared_(std::make_shared<Shared>()) {
    // The copy hands the library's handle to the thread, which unloads it at its end, and must be
    // in place before the thread starts.
    shared_->lib = lib;
    worker_ = std::thread(work, shared_);
  }
  ~SpeechDispatcher() override {
    std::unique_lock lock(shared_->mutex);
    shared_->quit = true;
    shared_->wake.notify_all();
    // A service slow to answer (starting, or hung) does not hold the window's closing: after a
    // second the thread is left to finish on its own, with what it shares.
    if (shared_->wake.wait_for(lock, kLongestClose, [&] { return shared_->finished; })) {
      lock.unlock();
      worker_.join();
    } else {
      lock.unlock();
      worker_.detach();
    }
  }

  void speak(const std::string& utf8) override {
    std::lock_guard lock(shared_->mutex);
    shared_->ticket = shared_->state.asked();
    shared_->text = utf8;
    shared_->cancel = true;
    shared_->wake.notify_all();
  }
  void stop() override {
    std::lock_guard lock(shared_->mutex);
    shared_->state.stopped();
    // This withdraws a text the worker has not taken yet; the cancel deals with one it has already
    // taken.
    shared_->text.reset();
    shared_->cancel = true;
    shared_->wake.notify_all();
  }
  bool speaking() const override { return shared_->state.speaking(); }

 private:
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<SpeechSink> openSpeechDispatcher(std::string& whyNot, const char* library) {
  SpeechLibrary lib;
  if (!lib.load(library ? library : kLibrary, whyNot)) return nullptr;
  return std::make_unique<SpeechDispatcher>(lib);
}

#else

std::unique_ptr<SpeechSink> openSpeechDispatcher(std::string& whyNot, const char*) {
  whyNot = "this build has no speech-dispatcher support";
  return nullptr;
}

#endif

}  // namespace pc::sdl
