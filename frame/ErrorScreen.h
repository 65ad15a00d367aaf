// The run-time error screen: a red band on the text screen naming the missing file or the error
// number; after a key the program starts the main menu afresh. The error is kept in the
// program's record (Program::errorsShown), with `reason` in words, for what reports it.
#pragma once

#include <exception>
#include <string>

#include "program/Program.h"

namespace petalys {

void ErrorScreen(Program& p, int errorNumber, const std::string& reason = {});

// What a run-time error says in words, without the file name the loader puts first.
std::string errorReason(const Program& p, const std::exception& error);

// One line for an error screen shown: "formes.des: Erreur Dos N° 54 (not a picture file)".
std::string describeShownError(const ShownError& error);

}  // namespace petalys
