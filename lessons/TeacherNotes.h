// The teacher's notes ("Notes pour l'enseignant"): each fault of the original texts, where it
// is, the words as the lesson shows them, and the correct statement. The corrected edition
// (--edition corrigee) shows the corrections on the screens; the notes say why, for the
// teacher's page of the handout and docs/notes-enseignant.md. Texts in UTF-8.
#pragma once

#include <span>

namespace petalys {

struct TeacherNote {
  const char* where;       // the screen or card, as a teacher finds it
  const char* original;    // the original words, quoted as the lesson shows them
  const char* correction;  // the correct statement
};

// Science first, in the lesson's order, then spelling and typography.
std::span<const TeacherNote> teacherNotes();

}  // namespace petalys
