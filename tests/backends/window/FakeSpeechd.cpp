// A stand-in for the speech service's library, for the speech tests: it connects after
// $FAKE_SPEECHD_OPEN_SECONDS (a service that is slow to start), and ends each message at once,
// before spd_say has even returned its id, as the service's thread can.
#include <libspeechd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
constexpr int kClient = 7;
int gMessages = 0;
}  // namespace

extern "C" {

SPDConnection* spd_open(const char*, const char*, const char*, SPDConnectionMode) {
  if (const char* seconds = std::getenv("FAKE_SPEECHD_OPEN_SECONDS")) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(seconds)));
  }
  return new SPDConnection{};
}

void spd_close(SPDConnection* connection) { delete connection; }

int spd_get_client_id(SPDConnection*) { return kClient; }

int spd_say(SPDConnection* connection, SPDPriority, const char*) {
  const int id = ++gMessages;
  if (connection->callback_end) connection->callback_end(static_cast<size_t>(id), kClient, SPD_EVENT_END);
  return id;
}

int spd_cancel(SPDConnection*) { return 0; }
int spd_set_language(SPDConnection*, const char*) { return 0; }
int spd_set_notification_on(SPDConnection*, SPDNotification) { return 0; }

}  // extern "C"
