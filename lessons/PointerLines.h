// The pointer and leader lines drawn over the lesson's pictures, with the labels they start from
// and the place of the picture they point into. The screens draw from these tables and the
// picture check measures the drawings against the same tables, so the two cannot drift apart.
// All coordinates are screen pixels; labels are code page 437 texts at text cells (row, column).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "pc/Cp437.h"

namespace petalys {

inline constexpr int kLineBlack = 0;
inline constexpr int kLineWhite = 1;

// One straight one-pixel line from (x1,y1) to (x2,y2), both ends drawn, in colour 1 or 0.
struct Segment {
  int x1, y1, x2, y2;
  int colour;
};

// A label and the lines that run from it to the part it names, drawn in this order.
struct Leader {
  int row, column;
  std::string_view label;
  std::span<const Segment> lines;
};

// A picture file, where its screen puts it (top-left, as stored), and the leaders over it.
struct PictureMarks {
  std::string_view picture;
  int x, y;
  std::span<const Leader> leaders;
};

namespace lines {
using S = Segment;
constexpr int W = kLineWhite;
constexpr int B = kLineBlack;

// Constitution screen: one pointer per entry of the flower-part list, all from x = 390.
inline constexpr std::array<S, 1> kPetale = {{{390, 50, 250, 57, W}}};
inline constexpr std::array<S, 2> kEtamine = {{{390, 58, 265, 65, W}, {265, 65, 220, 68, B}}};
inline constexpr std::array<S, 2> kPistil = {{{390, 66, 278, 73, W}, {278, 73, 150, 82, B}}};
inline constexpr std::array<S, 2> kSepale = {{{390, 74, 230, 116, W}, {230, 116, 190, 116, W}}};
inline constexpr std::array<S, 2> kCalice = {{{390, 82, 230, 124, W}, {230, 124, 170, 124, W}}};
inline constexpr std::array<S, 2> kPedoncule = {{{390, 90, 230, 140, W}, {230, 140, 160, 140, W}}};

// Dog rose page.
inline constexpr std::array<S, 1> kEglantPetale = {{{550, 20, 450, 20, W}}};
inline constexpr std::array<S, 2> kEglantEtamine = {{{550, 36, 500, 36, W}, {500, 36, 450, 36, B}}};
inline constexpr std::array<S, 3> kEglantStigmate = {
    {{550, 52, 450, 52, W}, {450, 52, 446, 50, W}, {446, 50, 410, 40, B}}};
inline constexpr std::array<S, 1> kEglantSepale = {{{550, 68, 477, 68, W}}};
inline constexpr std::array<S, 1> kEglantCarpelle = {{{550, 84, 410, 68, W}}};
inline constexpr std::array<S, 2> kEglantOvules = {{{550, 100, 430, 80, W}, {490, 90, 420, 90, W}}};

// Strawberry page: the labels are on the left and the leaders run right.
inline constexpr std::array<S, 2> kFraisePetales = {{{340, 84, 430, 84, W}, {390, 84, 410, 95, W}}};
inline constexpr std::array<S, 3> kFraiseCarpelles = {
    {{345, 100, 390, 100, W}, {390, 100, 460, 90, B}, {390, 100, 442, 103, B}}};
inline constexpr std::array<S, 3> kFraiseEtamines = {
    {{340, 116, 378, 116, W}, {378, 116, 410, 116, B}, {410, 116, 416, 112, B}}};
inline constexpr std::array<S, 2> kFraiseReceptacle = {
    {{360, 132, 403, 132, W}, {403, 132, 460, 120, B}}};
inline constexpr std::array<S, 1> kFraiseSepales = {{{340, 148, 420, 148, W}}};

// Cherry page (picture "pommie.des").
inline constexpr std::array<S, 1> kCerisierPetale = {{{500, 68, 400, 68, W}}};
inline constexpr std::array<S, 2> kCerisierEtamine = {{{500, 84, 410, 84, W}, {410, 84, 355, 78, B}}};
inline constexpr std::array<S, 3> kCerisierCarpelle = {
    {{500, 100, 330, 100, W}, {330, 100, 320, 90, B}, {330, 99, 320, 89, B}}};
inline constexpr std::array<S, 1> kCerisierSepale = {{{500, 116, 400, 116, W}}};
inline constexpr std::array<S, 2> kCerisierOvaire = {
    {{500, 132, 340, 132, W}, {340, 132, 325, 128, W}}};
inline constexpr std::array<S, 2> kCerisierOvule = {
    {{500, 148, 320, 148, W}, {320, 148, 310, 129, W}}};

// Apple page (picture "cerise.des").
inline constexpr std::array<S, 2> kPommierPetale = {{{548, 36, 450, 36, W}, {450, 36, 400, 50, W}}};
inline constexpr std::array<S, 3> kPommierEtamine = {
    {{548, 52, 500, 52, W}, {500, 52, 433, 55, W}, {433, 55, 418, 57, B}}};
inline constexpr std::array<S, 2> kPommierCarpelles = {
    {{548, 68, 455, 68, W}, {455, 68, 390, 70, B}}};
inline constexpr std::array<S, 3> kPommierSepale = {
    {{548, 84, 500, 84, W}, {500, 84, 450, 100, W}, {450, 100, 425, 100, W}}};
inline constexpr std::array<S, 3> kPommierOvule = {
    {{548, 100, 500, 100, W}, {500, 100, 450, 110, W}, {450, 110, 390, 110, W}}};

// Detail cards of the constitution screen.
inline constexpr std::array<S, 1> kAnthere = {{{212, 36, 180, 36, W}}};
inline constexpr std::array<S, 1> kFilet = {{{212, 84, 160, 84, W}}};
inline constexpr std::array<S, 1> kStigmate = {{{134, 28, 165, 28, W}}};
inline constexpr std::array<S, 1> kStyle = {{{112, 60, 170, 60, W}}};
inline constexpr std::array<S, 1> kOvule = {{{112, 124, 170, 124, W}}};
inline constexpr std::array<S, 2> kOvaire = {{{112, 140, 155, 140, W}, {155, 140, 160, 135, W}}};
// Two lines from one point: the level one goes on in black across a sepal.
inline constexpr std::array<S, 3> kSepales = {
    {{190, 76, 145, 76, W}, {145, 76, 101, 76, B}, {190, 76, 145, 86, W}}};
}  // namespace lines

// ---------------------------------------------------------------- constitution screen

// The cut-away flower, put at (30,25) before the composed drawing is saved.
inline constexpr std::string_view kConstitutionPicture = "coupe2.des";
inline constexpr int kConstitutionPictureX = 30;
inline constexpr int kConstitutionPictureY = 25;

// PartPointer: the lines of entries 1 to 7 (index entry - 1). Entry 7, "Retour Menu", draws no
// line; its screen shows the empty frame instead.
inline constexpr std::array<std::span<const Segment>, 7> kPartPointers = {
    lines::kPetale, lines::kEtamine, lines::kPistil, lines::kSepale,
    lines::kCalice, lines::kPedoncule, std::span<const Segment>{},
};

// ---------------------------------------------------------------- plant pages

inline constexpr std::array<Leader, 6> kEglantierLeaders = {{
    {3, 70, "Pétale"_cp437, lines::kEglantPetale},
    {5, 70, "Etamine"_cp437, lines::kEglantEtamine},
    {7, 70, "Stigmate"_cp437, lines::kEglantStigmate},
    {9, 70, "Sépale"_cp437, lines::kEglantSepale},
    {11, 70, "Carpelle"_cp437, lines::kEglantCarpelle},
    {13, 70, "Ovules"_cp437, lines::kEglantOvules},
}};

inline constexpr std::array<Leader, 5> kFraisierLeaders = {{
    {11, 35, "Pétales"_cp437, lines::kFraisePetales},
    {13, 35, "Carpelles"_cp437, lines::kFraiseCarpelles},
    {15, 35, "Etamines"_cp437, lines::kFraiseEtamines},
    {17, 35, "Réceptacle"_cp437, lines::kFraiseReceptacle},
    {19, 35, "Sépales"_cp437, lines::kFraiseSepales},
}};

inline constexpr std::array<Leader, 6> kCerisierLeaders = {{
    {9, 65, "Pétale"_cp437, lines::kCerisierPetale},
    {11, 65, "Etamine"_cp437, lines::kCerisierEtamine},
    {13, 65, "Carpelle"_cp437, lines::kCerisierCarpelle},
    {15, 65, "Sépale"_cp437, lines::kCerisierSepale},
    {17, 65, "Ovaire"_cp437, lines::kCerisierOvaire},
    {19, 65, "Ovule"_cp437, lines::kCerisierOvule},
}};

inline constexpr std::array<Leader, 5> kPommierLeaders = {{
    {5, 70, "Pétale"_cp437, lines::kPommierPetale},
    {7, 70, "Etamine"_cp437, lines::kPommierEtamine},
    {9, 70, "Carpelles"_cp437, lines::kPommierCarpelles},
    {11, 70, "Sépale"_cp437, lines::kPommierSepale},
    {13, 70, "Ovule"_cp437, lines::kPommierOvule},
}};

// The four plant pages in menu order: Eglantier, Fraisier, Cerisier, Pommier. The cherry page
// shows "pommie.des" and the apple page "cerise.des"; the apple picture sits five pixels higher.
inline constexpr std::array<PictureMarks, 4> kPlantPages = {{
    {"eglant.des", 10, 10, kEglantierLeaders},
    {"fraise.des", 10, 10, kFraisierLeaders},
    {"pommie.des", 10, 10, kCerisierLeaders},
    {"cerise.des", 10, 5, kPommierLeaders},
}};

// ---------------------------------------------------------------- detail cards

// Etamine card: the stamen half of "pisti2.des" at (50,20); each line is drawn, then its label.
inline constexpr std::array<Leader, 2> kEtamineCardLeaders = {{
    {5, 28, "Anthère"_cp437, lines::kAnthere},
    {11, 28, "Filet"_cp437, lines::kFilet},
}};
inline constexpr PictureMarks kEtamineCard = {"pisti2.des", 50, 20, kEtamineCardLeaders};

// Pistil card: the pistil half of "pisti2.des" at (155,20); labels left of the lines.
inline constexpr std::array<Leader, 4> kPistilCardLeaders = {{
    {4, 8, "Stigmate"_cp437, lines::kStigmate},
    {8, 8, "style"_cp437, lines::kStyle},
    {16, 8, "ovule"_cp437, lines::kOvule},
    {18, 8, "ovaire"_cp437, lines::kOvaire},
}};
inline constexpr PictureMarks kPistilCard = {"pisti2.des", 155, 20, kPistilCardLeaders};

// Sepales card: "calic2.des" at (80,30), lines first, then the label where they meet.
inline constexpr std::array<Leader, 1> kSepalesCardLeaders = {{
    {10, 25, "Sépales"_cp437, lines::kSepales},
}};
inline constexpr PictureMarks kSepalesCard = {"calic2.des", 80, 30, kSepalesCardLeaders};

// Calice card: "calic2.des" at (80,30); the point (170,46) is plotted white, then the turtle
// string draws a bracket open to the left beside the calyx, and the label is printed after it.
struct Bracket {
  std::string_view picture;
  int pictureX, pictureY;
  int x, y;                  // the plotted start point
  std::string_view turtle;   // drawing string run from that point
  int row, column;
  std::string_view label;
};
inline constexpr Bracket kCaliceCard = {"calic2.des", 80, 30, 170, 46, "r5d65l5",
                                        10, 25, "Calice "_cp437};

// Every picture with leaders over it except the constitution flower (whose pointers have no
// labels): the plant pages, then the Etamine, Pistil and Sepales cards.
inline constexpr std::array<PictureMarks, 7> kLabelledPictures = {
    kPlantPages[0], kPlantPages[1], kPlantPages[2], kPlantPages[3],
    kEtamineCard,   kPistilCard,    kSepalesCard,
};

}  // namespace petalys
