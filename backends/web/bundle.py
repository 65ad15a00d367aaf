#!/usr/bin/env python3
"""Makes the page's forms from one build.

bundle.py OUT_DIR INDEX_HTML PETALYS_JS PETALYS_WASM SERVICE_WORKER TEST_HOOK [SITE_FILE[=NAME]...]

OUT_DIR/site/ gets index.html, petalys.js, petalys.wasm, the service worker (sw.js, given the
build's version and the list of files to keep offline) and the SITE_FILEs (manifest, icons), for
any static web server. OUT_DIR/petalys.html is the same page with the script inlined and the
WebAssembly in it as base64, for opening straight from disk with no network (no manifest, no
service worker). OUT_DIR/test/ holds both forms again with TEST_HOOK loaded before the page's
script, for the browser tests.
"""
import base64
import hashlib
import json
import os
import pathlib
import shutil
import sys

SCRIPT = ("<!--PETALYS-SCRIPT-->", "<!--/PETALYS-SCRIPT-->")
SITE_ONLY = ("<!--PETALYS-SITE-->", "<!--/PETALYS-SITE-->")
HOOK_NAME = "petalys-test.js"


def split(page, marks, where):
    if page.count(marks[0]) != 1 or page.count(marks[1]) != 1:
        sys.exit(f"bundle.py: {where} must hold one {marks[0]} ... {marks[1]}")
    head, rest = page.split(marks[0])
    middle, tail = rest.split(marks[1])
    return head, middle, tail


def write(path, text):
    """Writes a file whole or not at all."""
    temporary = path.with_name("." + path.name + ".tmp")
    temporary.write_text(text, encoding="utf-8")
    os.replace(temporary, path)


def make(out, page, files, code, wasm, worker, hook):
    """The site folder and the single file, with `hook` (a script's text) run first if given.
    `files` maps the site's extra files' names to their sources."""
    site = out / "site"
    site.mkdir(parents=True, exist_ok=True)
    head, tag, tail = split(page, SCRIPT, "index.html")
    names = ["index.html", "petalys.js", "petalys.wasm"] + list(files)
    for name, source in files.items():
        shutil.copyfile(source, site / name)
    shutil.copyfile(wasm, site / "petalys.wasm")
    write(site / "petalys.js", code)
    if hook is not None:
        write(site / HOOK_NAME, hook)
        names.append(HOOK_NAME)
        tag = f'<script src="{HOOK_NAME}"></script>' + tag
    write(site / "index.html", head + tag + tail)
    version = hashlib.sha256()
    for name in sorted(names):
        version.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = worker.replace("@VERSION@", version.hexdigest()[:16])
    write(site / "sw.js", worker.replace("@FILES@", json.dumps(["./"] + sorted(names))))

    # Inside an inline script, "</script" would end it early.
    inline = lambda text: "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"
    wasm64 = base64.b64encode(pathlib.Path(wasm).read_bytes()).decode("ascii")
    scripts = ("<script>var Module = {wasmBinary: Uint8Array.from(atob('" + wasm64 + "'),"
               " (c) => c.charCodeAt(0))};</script>\n" + inline(code))
    if hook is not None:
        scripts = inline(hook) + "\n" + scripts
    before, _, after = split(head, SITE_ONLY, "index.html")
    write(out / "petalys.html", before + after + scripts + tail)


def main(out, index_html, script, wasm, worker, hook, *site_files):
    read = lambda path: pathlib.Path(path).read_text(encoding="utf-8")
    out = pathlib.Path(out)
    files = {}
    for f in site_files:
        source, _, name = f.partition("=")
        files[name or pathlib.Path(source).name] = source
    page, code, worker = read(index_html), read(script), read(worker)
    make(out, page, files, code, wasm, worker, None)
    make(out / "test", page, files, code, wasm, worker, read(hook))


if __name__ == "__main__":
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
