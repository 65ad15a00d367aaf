/*
 * Passes the booklet to the writer function in the cairo module, which moduleFunction loads on
 * this call. Without PETALYS_HAVE_CAIRO the arguments are ignored and the call throws.
 */
#include "host/pdf/PdfBooklet.h"

#include <stdexcept>

#include "host/Module.h"

namespace pc {

void writePdfBooklet(const std::filesystem::path& path, const std::string& title,
                     const std::string& subtitle, const std::string& contents,
                     const std::vector<BookletPage>& pages) {
#ifdef PETALYS_HAVE_CAIRO
  moduleFunction<PdfBookletWriter>("petalys-booklet.so", "petalys_write_pdf_booklet")(
      path, title, subtitle, contents, pages);
#else
  (void)path, (void)title, (void)subtitle, (void)contents, (void)pages;
  throw std::runtime_error("this build has no PDF support (it needs libcairo2-dev)");
#endif
}

}  // namespace pc
