// The teacher's notes: each fault of the lesson's original texts, where it is, and what is right
// instead (UTF-8).
#pragma once

#include <span>

namespace petalys {

struct TeacherNote {
  const char* where;
  const char* original;
  const char* correction;
};

std::span<const TeacherNote> teacherNotes();

}  // namespace petalys
