// petalys in a browser page: the lesson on the page's backend, its pictures built into the page.
// The page starts it with the edition its start card chose (--edition=corrigee), or none.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "frame/CommandLine.h"
#include "frame/ReportProgress.h"
#include "frame/SpokenScreen.h"
#include "program/Program.h"
#include "backends/web/WebPage.h"
#include "reading/SpokenText.h"

int main(int argc, char** argv) {
  petalys::Edition edition = petalys::Edition::Origine;
  try {
    const petalys::CommandLine cl = petalys::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    edition = cl.edition;
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "petalys: %s\n", e.what());
    return 2;
  }
  return pc::web::runPage(
      [edition](pc::Machine& machine, pc::ProgressReport& progress) {
        petalys::Program program(machine, PETALYS_WEB_DATA_DIR, edition);
        petalys::ReportProgressTo(program, progress);
        petalys::RunProgram(program);
      },
      petalys::SpokenScreen);
}
