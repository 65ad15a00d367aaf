/*
 * Forwards each call to a function looked up by name in the cairo module when PETALYS_HAVE_CAIRO
 * is defined; without it, both calls throw.
 */
#include "host/pdf/PdfWriter.h"

#include <stdexcept>

#include "host/Module.h"

namespace pc::pdf {

#ifndef PETALYS_HAVE_CAIRO
namespace {

[[noreturn]] void noPdf() {
  throw std::runtime_error("this build has no PDF support (it needs libcairo2-dev)");
}

}  // namespace
#endif

void writePdf(const std::filesystem::path& path, const Document& document) {
#ifdef PETALYS_HAVE_CAIRO
  // The static local keeps the pointer, so later calls skip the lookup; if the lookup throws, the
  // next call tries again.
  static PdfWriterFunction* const write =
      moduleFunction<PdfWriterFunction>("petalys-booklet.so", "petalys_write_pdf");
  write(path, document);
#else
  (void)path, (void)document;
  noPdf();
#endif
}

double textWidth(const TextStyle& style, std::string_view utf8) {
#ifdef PETALYS_HAVE_CAIRO
  static TextWidthFunction* const measure =
      moduleFunction<TextWidthFunction>("petalys-booklet.so", "petalys_pdf_text_width");
  return measure(style, utf8);
#else
  (void)style, (void)utf8;
  noPdf();
#endif
}

}  // namespace pc::pdf
