// Hands what the program reaches to a backend's progress report.
#pragma once

#include "program/Program.h"
#include "host/ProgressReport.h"

namespace petalys {

inline void ReportProgressTo(Program& p, pc::ProgressReport& report) {
  p.reportReached = [&report](const std::string& section, const std::string& page) { report.reached(section, page); };
  p.reportRound = [&report](int score, int total) { report.roundFinished(score, total); };
}

}  // namespace petalys
