#!/usr/bin/env bash
# tools/mutants.sh: do the tests catch the slips a developer makes? Each entry of the table
# below is one small slip of the kind that changes what a user sees (a comparison flipped, a
# coordinate off by one, a call left out), somewhere in every room. For each: the slip is made
# in the source, the program and the tests are built (build/mutants, the test preset's options
# without warnings as errors), the unit and session tests run until the first failure, and the
# source is put back. It prints what each slip did, how many the tests caught and the ones that
# survived. A tool to run by hand (about half a minute a slip), not part of the test suite.
#
# Usage: tools/mutants.sh [--check] [WORD]
#   --check  only checks that every slip still applies to the source (each text found once)
#   WORD     only the slips whose file or description contains WORD
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exec python3 - "$top" "$@" <<'PY'
import os
import subprocess
import sys
import time

top = sys.argv[1]
args = sys.argv[2:]
check_only = "--check" in args
words = [a for a in args if a != "--check"]
build = os.path.join(top, "build", "mutants")
jobs = "6"

# (file, the text as it is, the text with the slip, what the slip does to the user)
SLIPS = [
    # pc/: the emulated PC
    ("pc/Keyboard.cpp", "if (keys_.size() >= kCapacity) return false;",
     "if (keys_.size() > kCapacity) return false;", "the type-ahead buffer holds 16 keys"),
    ("pc/ImageBlock.cpp", "const int bit = (byte >> (7 - col % 8)) & 1;",
     "const int bit = (byte >> (col % 8)) & 1;", "a picture's pixels mirrored in each byte"),
    ("pc/ImageBlock.cpp", "static_cast<std::uint8_t>(bit ^ (inverted ? 1 : 0))",
     "static_cast<std::uint8_t>(bit)", "an inverted put shows the block as stored"),
    ("pc/GraphicsScreen.cpp", "x1 = std::max(x1, viewport_.x1);",
     "x1 = std::max(x1 + 1, viewport_.x1);", "a filled box starts a pixel right"),
    ("pc/GraphicsScreen.cpp", "  line(x1, y2, x2, y2, colour);\n", "",
     "a box outline without its bottom side"),
    ("pc/KeyTraps.cpp", "t.pending = t.on;", "t.pending = false;",
     "a trap's own key pressed during its handler is lost"),
    ("pc/KeyTraps.cpp", "t.armedBefore = t.armedBefore || on;", "t.armedBefore = on;",
     "a trap turned off lets its key through as an ordinary key"),
    ("pc/PcClock.cpp", "(ticks + 1) * 86400 / kTicksPerDay % 86400",
     "ticks * 86400 / kTicksPerDay % 86400", "the time of day a tick behind"),
    ("pc/PcClock.cpp", "static_cast<unsigned>(date.month()),\n                static_cast<unsigned>(date.day())",
     "static_cast<unsigned>(date.day()),\n                static_cast<unsigned>(date.month())",
     "the date's day and month swapped"),
    ("pc/MusicString.cpp", "(4.0 / length) * 60.0 / state_.tempo * dots",
     "(4.0 / length) * 60.0 / state_.tempo", "dotted notes as long as plain ones"),
    ("pc/MusicString.cpp", "case Articulation::Legato: return 1.0;",
     "case Articulation::Legato: return 7.0 / 8;", "legato notes detached"),
    ("pc/Turtle.cpp", "case 'G': dx = -1; dy = 1; break;", "case 'G': dx = -1; dy = -1; break;",
     "the drawing string's G goes up instead of down"),
    ("pc/SoundQueue.cpp", "if (g > 0) value = g * v.wave(t) + (1 - g) * value;",
     "if (g > 0) value += g * v.wave(t);", "a click mixed into the tune instead of over it"),
    ("pc/SoundQueue.cpp", "tone.start = std::max({startSeconds, toneEnd_, renderedToLocked()});",
     "tone.start = std::max({startSeconds, renderedToLocked()});",
     "clicks typed at once sound together, not one after another"),
    ("pc/Machine.cpp", "constexpr double kBeepHz = 800.0;", "constexpr double kBeepHz = 880.0;",
     "the beep's pitch"),
    # program/: the state and the picture loader
    ("program/LoadPicture.cpp", "if (length > 2 * into.size()) fail(pc::kOutOfMemory",
     "if (length >= 2 * into.size()) fail(pc::kOutOfMemory",
     "a picture filling its slot exactly is refused"),
    ("program/LoadPicture.cpp", "if (got >= 1 && header[0] != kPictureMarker)",
     "if (got > 1 && header[0] != kPictureMarker)", "a one-byte file is error 62, not 54"),
    ("program/LoadPicture.cpp", "  p.store.loadedFlag(flag) = 1;\n", "",
     "a group's pictures read again on every visit"),
    # toolkit/
    ("toolkit/BarMenu.h", "if (position >= first + count) position = first;",
     "if (position > first + count) position = first;", "a menu's highlight goes one past its end"),
    ("toolkit/BigBanner.cpp", "int column = 41 - (8 * length) / 2 + 6;",
     "int column = 41 - (8 * length) / 2 + 5;", "the banner a column to the left"),
    ("toolkit/PrintXor.cpp", "p.pc.fillBox(1, 175, 639, 183, 1);",
     "p.pc.fillBox(1, 176, 639, 183, 1);", "the status bar without its first row"),
    ("toolkit/ShadowBox.cpp", "for (int row = top + 1; row <= top + innerHeight + 3; ++row) {",
     "for (int row = top + 1; row <= top + innerHeight + 2; ++row) {", "a box's shadow a row short"),
    ("toolkit/ClockScreen.cpp", "const int length = pass % 5 == 0 ? kLongMark : kShortMark;",
     "const int length = pass % 6 == 0 ? kLongMark : kShortMark;", "the clock's long marks misplaced"),
    ("toolkit/ClockScreen.cpp", "    high = !high;\n", "", "the clock's ticks do not alternate"),
    ("toolkit/ClockScreen.cpp", "if (now < start) now += kSecondsPerDay;", "",
     "a pause across midnight never ends"),
    ("toolkit/ClockScreen.cpp",
     "dateString.substr(3, 2)) + \" \" + std::string(dateString.substr(0, 2))",
     "dateString.substr(0, 2)) + \" \" + std::string(dateString.substr(3, 2))",
     "the dial's date month first"),
    ("toolkit/KeyWaits.cpp", "void FlushKeys(Program& p) { p.pc.flushKeyboard(); }",
     "void FlushKeys(Program&) {}", "keys typed ahead are kept where they should be lost"),
    # lessons/
    ("lessons/QuitScreen.cpp", "return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;",
     "return c;", "the quit question takes no lower-case o"),
    ("lessons/QuitScreen.cpp", "for (int row = 11; row <= 13; ++row) p.pc.printAt(row, 1, band);",
     "for (int row = 11; row <= 12; ++row) p.pc.printAt(row, 1, band);",
     "the quit question's red band a row short"),
    ("lessons/FormesSection.cpp", "  WaitKey(p);\n  FlushKeys(p);\n", "  WaitKey(p);\n",
     "keys typed ahead on a FORMES picture page are kept"),
    ("lessons/FormesSection.cpp", "    if (key != kKeyEnter) RemoveHighlight(p, kFormesMenu);\n",
     "    RemoveHighlight(p, kFormesMenu);\n", "the FORMES highlight lost on Enter"),
    ("lessons/TitleSequence.cpp", "if (p.pc.playQueued() == 0) StartTune(p);",
     "if (p.pc.playQueued() < 0) StartTune(p);", "the title's tune not played again"),
    ("lessons/GeneralitesSection.cpp", "      p.pc.beep();\n      return;", "      return;",
     "Retour in GENERALITES without its beep"),
    ("lessons/ContentsScreen.cpp", "for (int row = 3; row <= 18; ++row) {",
     "for (int row = 3; row <= 17; ++row) {", "the contents screen's frame a row short"),
    ("lessons/ParticularConstitutions.cpp", "for (int x = 633; x <= 639; ++x) p.pc.line(x, 4, x, 198, 1);",
     "for (int x = 634; x <= 639; ++x) p.pc.line(x, 4, x, 198, 1);",
     "the plant pages' right shadow a pixel thinner"),
    # glossary/
    ("glossary/GlossaryScreen.cpp",
     "highlightRow = highlightRow > lastListRow ? kFirstListRow : lastListRow;",
     "highlightRow = kFirstListRow;", "up from the top of a column lands at the top of the other"),
    ("glossary/GlossaryScreen.cpp",
     "DefinitionCard(p, highlightColumn == 1 ? highlightIndex : kTermsPerColumn + highlightIndex);",
     "DefinitionCard(p, highlightIndex);", "the right column shows the left column's cards"),
    ("glossary/GlossaryScreen.cpp", "kCardX2 = 390, kCardY2 = 155;", "kCardX2 = 390, kCardY2 = 154;",
     "the card area cleared a row short"),
    ("glossary/DefinitionCards.cpp",
     "for (const CardItem& item : CardItems(k)) PrintXor(p, item.text, item.row, item.column);",
     "for (const CardItem& item : CardItems(k)) PrintXor(p, item.text, item.row, item.column + 1);",
     "the cards a column to the right"),
    # reading/
    ("reading/SpokenText.cpp", "constexpr int kRunGap = 3;", "constexpr int kRunGap = 2;",
     "two spaces part the spoken text's phrases"),
    # frame/
    ("frame/KeyTrapHandlers.cpp",
     "  GlossaryScreen(p);\n  TrapOn(p, pc::TrapKey::F1);\n  TrapOn(p, pc::TrapKey::F10);\n",
     "  GlossaryScreen(p);\n  TrapOn(p, pc::TrapKey::F1);\n", "F10 dead after leaving the glossary"),
    ("frame/MainMenu.cpp", "for (int x = 633; x <= 637; ++x)", "for (int x = 633; x <= 636; ++x)",
     "the main menu box's right edge a pixel thinner"),
    ("frame/ErrorScreen.cpp", "if (errorNumber == pc::kFileNotFound) {",
     "if (errorNumber == pc::kPathNotFound) {", "a missing file shown as a DOS error number"),
    ("frame/CommandLine.cpp", "y < 1980 || y > 2099", "y < 1980 || y >= 2099",
     "--clock refuses the year 2099"),
    ("frame/CommandLine.cpp", "volume >= 0 && volume <= 100", "volume > 0 && volume <= 100",
     "--volume refuses 0"),
    ("frame/Booklet.cpp", "k > kTermsPerColumn ? k - kTermsPerColumn - 1 : k - 1",
     "k > kTermsPerColumn ? k - kTermsPerColumn : k - 1",
     "the booklet's right-hand glossary pages one term off"),
    ("frame/PictureFolder.cpp", "  if (S_ISDIR(info.st_mode)) return \"a folder, not a file\";\n", "",
     "a folder in place of a picture named as not a regular file"),
    # backends/headless/
    ("backends/headless/KeyScript.cpp", "if (now + 1e-9 < waitUntil_) return {};",
     "if (now + 1e-9 < waitUntil_ - 1) return {};", "wait:S a second short"),
    ("backends/headless/KeyScript.cpp", "      nextRead_ = false;\n      return keys;",
     "      nextRead_ = false;\n      lookAhead();\n      return keys;",
     "a key from a pipe typed only once the next has come"),
    ("backends/headless/HeadlessSession.cpp", "  if (filesWritten) {", "  if (true) {",
     "a session's files put in place after one of them failed"),
    # host/
    ("host/AtomicFile.cpp", "if (p.state.load(std::memory_order_acquire) == 2) ::unlink(p.path);",
     "if (p.state.load(std::memory_order_acquire) == 3) ::unlink(p.path);",
     "a temporary file left behind on SIGINT or SIGTERM"),
    ("host/AtomicFile.cpp", "  if (!S_ISDIR(info.st_mode)) refuse(folder.string() + \" is not a folder\");\n"
     "  if (::access(folder.c_str(), W_OK | X_OK) != 0) {",
     "  if (!S_ISDIR(info.st_mode)) refuse(folder.string() + \" is not a folder\");\n"
     "  if (false) {", "a read-only folder found only after the work"),
    ("host/Module.cpp", "    checkModule(candidate);\n", "", "a damaged module loaded (SIGBUS)"),
    ("host/ReadAloud.cpp", "if (keySinceChange_ && sink_.speaking()) sink_.stop();",
     "if (sink_.speaking()) sink_.stop();", "reading aloud stops at any new frame"),
    ("host/Scaler.cpp", "r.h = std::min(outputHeight, (outputWidth * 3 + 2) / 4);",
     "r.h = std::min(outputHeight, (outputWidth * 3) / 4);", "the 4:3 picture's height rounded down"),
    # host/pdf/
    ("host/pdf/PdfBookletModule.cpp", "L::kPictureTop + top * sy, (x1 - x0 + 1) * sx,",
     "L::kPictureTop + top * sy, (x1 - x0) * sx,", "the booklet's screens drawn a pixel short in each run"),
    # backends/window/
    ("backends/window/Typematic.cpp", "held_ = Held{id, std::move(keys), now + kDelaySeconds};",
     "held_ = Held{id, std::move(keys), now + kIntervalSeconds};", "a held key repeats without its delay"),
    ("backends/window/KeyMap.cpp", "      if (shift) return extended(83 + f);  // 84-93",
     "      if (shift) return extended(84 + f);  // 84-93", "Shift+F keys one code off"),
]


def say(*parts):
    print(*parts, flush=True)


def run(cmd, timeout=None, quiet=True):
    try:
        return subprocess.run(cmd, cwd=top, timeout=timeout,
                              stdout=subprocess.DEVNULL if quiet else None,
                              stderr=subprocess.DEVNULL if quiet else None).returncode
    except subprocess.TimeoutExpired:
        return -1


def room(path):
    for r in ("backends/headless", "backends/window", "backends/web", "host/pdf"):  # longest first
        if path.startswith(r + "/"):
            return r
    return path.split("/")[0]


slips = [s for s in SLIPS if not words or any(w in s[0] or w in s[3] for w in words)]
stale = []
for path, before, after, what in slips:
    with open(os.path.join(top, path), encoding="utf-8") as f:
        n = f.read().count(before)
    if n != 1:
        stale.append("%s: %s (the text is found %d times)" % (path, what, n))
for line in stale:
    say("stale slip: " + line)
if check_only or stale:
    say("%d slips in %d rooms%s" % (len(slips), len({room(s[0]) for s in slips}),
                                    ", %d stale" % len(stale) if stale else ", all apply"))
    sys.exit(1 if stale else 0)

say("== building %s" % build)
if run(["cmake", "--preset", "test", "-B", build, "-DPETALYS_WERROR=OFF"]) != 0 or \
        run(["cmake", "--build", build, "-j", jobs]) != 0:
    say("the tree does not build")
    sys.exit(2)
tests = ["ctest", "--test-dir", build, "-j", jobs, "-L", "unit|session", "--stop-on-failure",
         "--timeout", "120", "-Q"]
if run(tests) != 0:
    say("the tests fail without any slip: nothing to measure")
    sys.exit(2)

caught, survived, unbuilt = [], [], []
for i, (path, before, after, what) in enumerate(slips, 1):
    file = os.path.join(top, path)
    with open(file, encoding="utf-8") as f:
        original = f.read()
    start = time.time()
    try:
        with open(file, "w", encoding="utf-8") as f:
            f.write(original.replace(before, after, 1))
        if run(["cmake", "--build", build, "-j", jobs], timeout=900) != 0:
            verdict = "did not build"
            unbuilt.append((path, what))
        elif run(tests, timeout=1800) != 0:
            verdict = "caught"
            caught.append((path, what))
        else:
            verdict = "SURVIVED"
            survived.append((path, what))
    finally:
        with open(file, "w", encoding="utf-8") as f:
            f.write(original)
    say("%2d/%d  %-13s %-20s %s  (%.0f s)" % (i, len(slips), verdict, room(path), what, time.time() - start))

run(["cmake", "--build", build, "-j", jobs])  # the build as the tree is again
scored = len(caught) + len(survived)
say("")
say("caught %d of %d slips (%.0f %%) across %d rooms" % (len(caught), scored,
                                                         100.0 * len(caught) / max(1, scored),
                                                         len({room(s[0]) for s in slips})))
if unbuilt:
    say("not counted, did not build: " + "; ".join("%s (%s)" % (w, p) for p, w in unbuilt))
for path, what in survived:
    say("survived: %s (%s)" % (what, path))
sys.exit(0)
PY
