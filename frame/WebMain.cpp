// petalys in a browser page: the lesson on the page's backend, its pictures built into the page.
#include "frame/SpokenScreen.h"
#include "program/Program.h"
#include "backends/web/WebPage.h"
#include "reading/SpokenText.h"

int main() {
  return pc::web::runPage(
      [](pc::Machine& machine) {
        petalys::Program program(machine, PETALYS_WEB_DATA_DIR);
        petalys::RunProgram(program);
      },
      petalys::SpokenScreen);
}
