#include "exercises/QuestionPanel.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "exercises/DefinitionFacts.h"
#include "lessons/ConstitutionScreen.h"
#include "program/LoadPicture.h"
#include "pc/RuntimeError.h"
#include "toolkit/BarMenu.h"
#include "toolkit/PrintXor.h"
#include "toolkit/ShadowBox.h"

namespace petalys {
namespace {

// Each plant's flower in section, without the plant drawn beside it on its page; in the order
// of the particular constitutions' menu, as the pages name their pictures.
constexpr std::array<PictureRect, 4> kPlantFlowers = {{
    {303, 4, 190, 114},   // dog rose
    {358, 14, 224, 144},  // strawberry
    {202, 6, 204, 144},   // cherry
    {244, 0, 212, 139},   // apple
}};
// The three corollas of "formes.des", side by side between its two dividing columns.
constexpr std::array<PictureRect, 3> kCorollas = {{{0, 0, 158, 100}, {166, 0, 184, 100}, {350, 0, 232, 100}}};
// The four inflorescences of "inflor.des", one to a corner.
constexpr std::array<PictureRect, 4> kInflorescences = {{
    {0, 0, 154, 50}, {154, 0, 154, 50}, {0, 50, 154, 50}, {154, 50, 154, 50}}};

constexpr std::string_view kFormesFile = "formes.des";
constexpr std::string_view kInflorFile = "inflor.des";

// The frame with the flower cut open, as the constitution screen shows it.
void DrawFlower(Program& p) {
  ShadowBox(p, 1, 1, 37, 17);
  if (p.store.loadedFlag(kFlowerPicturesFlag) == 1) {
    PutPicture(p, Slot::Coupe, kDrawingX1, kDrawingY1);
    return;
  }
  if (p.store.heldBytes(inSlot(Slot::Coupe)) == 0) {
    // The constitution screen has not read its pictures yet (it reads them before drawing any
    // further): read them and make its drawing as it would, over the same black frame, so that
    // each file is still read once and its screen finds the drawing made.
    LoadPictureGroup(p, kFlowerPicturesFlag);
    PutPicture(p, Slot::Coupe, kConstitutionPictureX, kConstitutionPictureY);
    SavePicture(p, Slot::Coupe, kDrawingX1, kDrawingY1, kDrawingX2, kDrawingY2);
    p.store.loadedFlag(kFlowerPicturesFlag) = 1;
    return;
  }
  // Read, but the drawing not made yet: the constitution screen is making it, or failed to
  // read its other pictures. The file's own picture, where the drawing would have it.
  PutPicture(p, Slot::Coupe, kConstitutionPictureX, kConstitutionPictureY);
}

void DrawDefinition(Program& p, int term) {
  ShadowBox(p, 1, 1, 37, 17);
  p.pc.fillBox(kCardX1, kCardY1, kCardX2, kCardY2, 1);
  for (const CardItem& line : DefinitionLines(term, p.edition)) {
    PrintXor(p, line.text, line.row + kCardRowShift, line.column + kCardColumnShift);
  }
}

void DrawPicture(Program& p, const QuestionPicture& picture) {
  ShadowBox(p, 1, 1, 37, 17);
  const PictureFile& file = picture.file;
  EnsurePicturesLoaded(p, file.flag);
  // The glossary's list buffer is free while the exercises run (the glossary cannot open then):
  // it holds the part cut out of the picture.
  const auto cut = p.store.buffer(Buffer::List);
  const std::size_t words = CropImageBlock(p.store.picture(file.target), picture.part, cut);
  if (words == 0) return;
  const int w = cut[0], h = cut[1];
  const int x = kPanelInsideX1 + (kPanelInsideX2 - kPanelInsideX1 + 1 - w) / 2;
  const int y = kPanelInsideY1 + (kPanelInsideY2 - kPanelInsideY1 + 1 - h) / 2;
  p.pc.putImage(x, y, cut.first(words), picture.inverted ? pc::PutMode::Inverted : pc::PutMode::Stored);
}

// The pixel aspect of the screen (a pixel's width over its height), for the arrow's head.
constexpr double kAspect = 107.0 / 256.0;

}  // namespace

QuestionPicture PictureOf(AnswerSet set, int subject) {
  const auto i = static_cast<std::size_t>(subject - 1);
  switch (set) {
    case AnswerSet::Plant: return {FileNamed(kPlantPages.at(i).picture), kPlantFlowers.at(i), false};
    case AnswerSet::Corolla: return {FileNamed(kFormesFile), kCorollas.at(i), false};
    case AnswerSet::Inflorescence: return {FileNamed(kInflorFile), kInflorescences.at(i), true};
    default: break;
  }
  throw pc::RuntimeError(pc::kIllegalFunctionCall, "no picture for this question");
}

void DrawArrow(Program& p, std::span<const Segment> pointer) {
  for (const Segment& s : pointer) {
    if (s.x1 > kPanelInsideX2 && s.x2 > kPanelInsideX2) continue;
    int x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    const auto cut = [&](int& x, int& y, int ox, int oy) {
      if (x <= kPanelInsideX2) return;
      const double t = static_cast<double>(kPanelInsideX2 - ox) / (x - ox);
      y = static_cast<int>(std::lround(oy + t * (y - oy)));
      x = kPanelInsideX2;
    };
    cut(x1, y1, s.x2, s.y2);
    cut(x2, y2, s.x1, s.y1);
    p.pc.line(x1, y1, x2, y2, s.colour);
  }
  if (pointer.empty()) return;
  // The head: two strokes of 5 pixels' height back from the point, 30 degrees either side,
  // measured as the eye sees them (pixels are narrower than they are tall).
  const Segment& last = pointer.back();
  const double bx = (last.x1 - last.x2) * kAspect, by = last.y1 - last.y2;
  const double length = std::hypot(bx, by);
  if (length == 0) return;
  for (const double turn : {0.5235987755982988, -0.5235987755982988}) {
    const double hx = (bx * std::cos(turn) - by * std::sin(turn)) / length * 5;
    const double hy = (bx * std::sin(turn) + by * std::cos(turn)) / length * 5;
    p.pc.line(last.x2, last.y2, last.x2 + static_cast<int>(std::lround(hx / kAspect)),
              last.y2 + static_cast<int>(std::lround(hy)), last.colour);
  }
}

void DrawQuestionPanel(Program& p, const Question& q) {
  switch (q.kind) {
    case QuestionKind::FlowerPart:
      DrawFlower(p);
      DrawArrow(p, kPartPointers.at(static_cast<std::size_t>(q.subject - 1)));
      break;
    case QuestionKind::Definition: DrawDefinition(p, q.subject); break;
    case QuestionKind::Picture: DrawPicture(p, PictureOf(q.set, q.subject)); break;
  }
}

}  // namespace petalys
