#include "lessons/TeacherNotes.h"

#include <array>

namespace petalys {
namespace {

// PLACEHOLDER: two notes only, standing in for the reviewed table of the teacher's notes that
// replaces this file; the booklet's handout prints whatever the table holds.
constexpr std::array<TeacherNote, 2> kNotes = {{
    {"Lexique, FÉCONDATION",
     "(Grain de pollen se posant sur le stigmate.",
     "Le grain de pollen qui se pose sur le stigmate, c'est la pollinisation ; la fécondation "
     "vient après, quand une cellule mâle apportée par le tube pollinique s'unit à la cellule "
     "femelle (l'oosphère) dans l'ovule."},
    {"Lexique, DRUPE",
     "Fruit qui a une chair abondante",
     "Une drupe est un fruit charnu dont la graine est enfermée dans un noyau dur (la cerise, "
     "la prune) ; une chair abondante ne suffit pas."},
}};

}  // namespace

std::span<const TeacherNote> teacherNotes() { return kNotes; }

}  // namespace petalys
