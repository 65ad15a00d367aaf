// Parts of the program kept in shared objects of their own (the window with SDL, the booklet
// with cairo), loaded the first time they are needed: a run that never opens a window or writes
// a booklet maps none of their libraries, which are most of a headless session's memory.
#pragma once

#include <string>

namespace pc {

// The function `name` of the module `file` (a file name such as "petalys-window.so"), looked for
// beside the running program (its build folder) and then in the program's module folder
// (installed). The module stays loaded until the program ends. Throws std::runtime_error, with
// the loader's reason, when it cannot be found or loaded, and "damaged module PATH" when its file
// is cut short (it is checked before it is mapped).
void* moduleFunction(const std::string& file, const char* name);

template <class Function>
Function* moduleFunction(const std::string& file, const char* name) {
  return reinterpret_cast<Function*>(moduleFunction(file, name));
}

}  // namespace pc
