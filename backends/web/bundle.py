#!/usr/bin/env python3
"""Makes the page's two forms from one build.

bundle.py INDEX_HTML PETALYS_JS PETALYS_WASM SITE_DIR SINGLE_HTML

SITE_DIR gets index.html, petalys.js and petalys.wasm, for any static web server. SINGLE_HTML is
the same page with the script inlined and the WebAssembly in it as base64, for opening straight
from disk with no network.
"""
import base64
import pathlib
import shutil
import sys

MARK_START, MARK_END = "<!--PETALYS-SCRIPT-->", "<!--/PETALYS-SCRIPT-->"


def main(index_html, script, wasm, site, single):
    page = pathlib.Path(index_html).read_text(encoding="utf-8")
    if page.count(MARK_START) != 1 or page.count(MARK_END) != 1:
        sys.exit(f"bundle.py: {index_html} must hold the script between {MARK_START} and {MARK_END}")
    site = pathlib.Path(site)
    site.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(index_html, site / "index.html")
    shutil.copyfile(script, site / "petalys.js")
    shutil.copyfile(wasm, site / "petalys.wasm")

    code = pathlib.Path(script).read_text(encoding="utf-8")
    # Inside an inline script, "</script" would end it early.
    code = code.replace("</script", "<\\/script")
    wasm64 = base64.b64encode(pathlib.Path(wasm).read_bytes()).decode("ascii")
    inline = (
        "<script>var Module = {wasmBinary: Uint8Array.from(atob('" + wasm64 + "'),"
        " (c) => c.charCodeAt(0))};</script>\n<script>\n" + code + "\n</script>"
    )
    head, rest = page.split(MARK_START)
    _, tail = rest.split(MARK_END)
    pathlib.Path(single).write_text(head + inline + tail, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
