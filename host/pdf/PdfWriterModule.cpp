// The PDF writer's module, petalys-booklet.so: the pages drawn with cairo.
#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/pdf/PdfWriter.h"

extern "C" pc::pdf::PdfWriterFunction petalys_write_pdf;
extern "C" pc::pdf::TextWidthFunction petalys_pdf_text_width;

namespace pc::pdf {
namespace {

// SOURCE_DATE_EPOCH as an ISO 8601 time in UTC, or "" when it is not set to a number of seconds.
std::string sourceDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return {};
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (*end || seconds < 0) return {};
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return {};
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}


const char* fontName(Family family) { return family == Family::Mono ? "DejaVu Sans Mono" : "DejaVu Sans"; }

void setStyle(cairo_t* cr, const TextStyle& style) {
  cairo_select_font_face(cr, fontName(style.family),
                         style.italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
}

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A context on a PDF surface that writes nothing, for measuring text with the metrics of the
// pages (no hinting). Made when first asked for, let go when a document is finished.
struct Measurer {
  Surface surface{cairo_pdf_surface_create_for_stream(nullptr, nullptr, kA4Width, kA4Height),
                  cairo_surface_destroy};
  Context context{cairo_create(surface.get()), cairo_destroy};
};
std::unique_ptr<Measurer> measurer;

// A byte with its bits in the other order.
constexpr std::array<std::uint8_t, 256> kReversed = [] {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    int r = 0;
    for (int i = 0; i < 8; ++i) r |= ((b >> i) & 1) << (7 - i);
    t[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(r);
  }
  return t;
}();

// The bitmap as a cairo alpha mask of one bit a pixel, whose 32-bit words hold the pixels from
// the low bit on a little-endian machine, from the high bit on a big-endian one.
Surface maskOf(const Bitmap& bitmap) {
  Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A1, bitmap.columns, bitmap.rows), cairo_surface_destroy);
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  if (data == nullptr) throw std::runtime_error("out of memory for a picture");
  const std::size_t rowBytes = bitmap.rowBytes();
  // The bits past the last column of a row are cleared: they are not the picture's.
  const unsigned spare = static_cast<unsigned>(rowBytes * 8 - static_cast<std::size_t>(bitmap.columns));
  const auto lastMask = static_cast<std::uint8_t>(0xFFu << spare);
  for (int row = 0; row < bitmap.rows; ++row) {
    unsigned char* line = data + static_cast<std::ptrdiff_t>(row) * stride;
    std::memset(line, 0, static_cast<std::size_t>(stride));
    const std::uint8_t* from = bitmap.bits.data() + static_cast<std::size_t>(row) * rowBytes;
    for (std::size_t b = 0; b < rowBytes; ++b) {
      const std::uint8_t byte = b + 1 == rowBytes ? static_cast<std::uint8_t>(from[b] & lastMask) : from[b];
      if constexpr (std::endian::native == std::endian::little) {
        line[b] = kReversed[byte];
      } else {
        // Each 32-bit word is in memory high byte first: the bytes keep their order.
        line[b] = byte;
      }
    }
  }
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

struct Drawer {
  cairo_t* cr;

  void operator()(const Bitmap& b) const {
    if (b.columns <= 0 || b.rows <= 0) return;
    const Surface mask = maskOf(b);
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y);
    cairo_scale(cr, b.width / b.columns, b.height / b.rows);
    setColour(cr, b.ink);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask.get());
    // Each pixel a sharp rectangle: the PDF's image is not interpolated.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
  }
  void operator()(const Text& t) const {
    if (t.utf8.empty()) return;
    const std::string link = "page=" + std::to_string(t.linkToPage);
    if (t.linkToPage > 0) cairo_tag_begin(cr, CAIRO_TAG_LINK, link.c_str());
    setStyle(cr, t.style);
    setColour(cr, t.style.colour);
    cairo_move_to(cr, t.x, t.y);
    cairo_show_text(cr, t.utf8.c_str());
    if (t.linkToPage > 0) cairo_tag_end(cr, CAIRO_TAG_LINK);
  }
  void operator()(const Line& l) const {
    cairo_set_line_width(cr, l.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, l.colour);
    cairo_move_to(cr, l.x1, l.y1);
    cairo_line_to(cr, l.x2, l.y2);
    cairo_stroke(cr);
  }
  void operator()(const Box& b) const {
    cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    if (b.fill) {
      setColour(cr, *b.fill);
      cairo_fill_preserve(cr);
    }
    if (b.lineWidth > 0) {
      cairo_set_line_width(cr, b.lineWidth);
      setColour(cr, b.stroke);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
  }
};

void write(const std::filesystem::path& path, const Document& document) {
  const Surface surface(cairo_pdf_surface_create(path.c_str(), document.width, document.height),
                        cairo_surface_destroy);
  const auto check = [&](const char* what) {
    if (const cairo_status_t s = cairo_surface_status(surface.get()); s != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string(what) + " " + path.string() + ": " + cairo_status_to_string(s));
    }
  };
  check("cannot write");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, document.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, document.creator.c_str());
  // A release build sets SOURCE_DATE_EPOCH so that the same source gives the same file: the
  // document's dates are then that time, not now.
  if (const std::string date = sourceDate(); !date.empty()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
  }
  const Context context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();

  std::vector<int> ids;
  for (const OutlineEntry& e : document.outline) {
    const int parent = e.parent >= 0 && e.parent < static_cast<int>(ids.size())
                           ? ids[static_cast<std::size_t>(e.parent)]
                           : CAIRO_PDF_OUTLINE_ROOT;
    const std::string dest = "page=" + std::to_string(e.page);
    ids.push_back(cairo_pdf_surface_add_outline(surface.get(), parent, e.title.c_str(), dest.c_str(),
                                                e.open ? CAIRO_PDF_OUTLINE_FLAG_OPEN : cairo_pdf_outline_flags_t{}));
  }
  for (const Page& page : document.pages) {
    for (const Item& item : page.items) std::visit(Drawer{cr}, item);
    cairo_show_page(cr);
  }
  cairo_surface_finish(surface.get());
  check("cannot finish");
}

}  // namespace
}  // namespace pc::pdf

extern "C" void petalys_write_pdf(const std::filesystem::path& path, const pc::pdf::Document& document) {
  try {
    pc::pdf::write(path, document);
  } catch (...) {
    pc::pdf::measurer.reset();
    throw;
  }
  // The fonts cairo looked up stay in its caches until the end; a document is written once a
  // run, so they are let go now (and a leak checker sees nothing left behind).
  pc::pdf::measurer.reset();
  cairo_debug_reset_static_data();
}

extern "C" double petalys_pdf_text_width(const pc::pdf::TextStyle& style, std::string_view utf8) {
  using pc::pdf::measurer;
  if (!measurer) measurer = std::make_unique<pc::pdf::Measurer>();
  cairo_t* cr = measurer->context.get();
  pc::pdf::setStyle(cr, style);
  const std::string text(utf8);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}
