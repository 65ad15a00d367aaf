#!/usr/bin/env python3
"""Zips the page's static folder, the same bytes for the same files.

sitezip.py SITE_DIR OUT.zip [--scorm]

The entries are in name order with the time of SOURCE_DATE_EPOCH (else 1980-01-01) and fixed
permissions. With --scorm the zip is a SCORM 1.2 package: an imsmanifest.xml at its root lists
every file as the resource of the one SCO, which launches index.html.
"""
import os
import pathlib
import sys
import time
import zipfile
from xml.sax.saxutils import escape, quoteattr

TITLE = "PETALYS : leçon de botanique"
DESCRIPTION = ("Une leçon de botanique en français : les fleurs, leurs formes et leurs parties, "
               "comment se forment les fruits, un lexique de 40 termes et des exercices notés. "
               "La leçon est terminée quand ses trois parties (GENERALITES, FORMES, FLEURS) ont "
               "été ouvertes ; une série d'exercices est réussie à 7 bonnes réponses sur 10.")
MASTERY_SCORE = 7


def manifest(files):
    listed = "\n".join(f"      <file href={quoteattr(f)}/>" for f in files)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="petalys" version="1.2"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
          xmlns:imsmd="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
    <imsmd:lom>
      <imsmd:general>
        <imsmd:title><imsmd:langstring xml:lang="fr">{escape(TITLE)}</imsmd:langstring></imsmd:title>
        <imsmd:language>fr</imsmd:language>
        <imsmd:description><imsmd:langstring xml:lang="fr">{escape(DESCRIPTION)}</imsmd:langstring></imsmd:description>
      </imsmd:general>
    </imsmd:lom>
  </metadata>
  <organizations default="petalys-organisation">
    <organization identifier="petalys-organisation">
      <title>{escape(TITLE)}</title>
      <item identifier="petalys-lecon" identifierref="petalys-page" isvisible="true">
        <title>{escape(TITLE)}</title>
        <adlcp:masteryscore>{MASTERY_SCORE}</adlcp:masteryscore>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="petalys-page" type="webcontent" adlcp:scormtype="sco" href="index.html">
{listed}
    </resource>
  </resources>
</manifest>
"""


def main(site, out, scorm):
    site = pathlib.Path(site)
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    if "index.html" not in files:
        sys.exit(f"sitezip.py: no index.html in {site}")
    epoch = max(int(os.environ.get("SOURCE_DATE_EPOCH", "315532800")), 315532800)
    stamp = time.gmtime(epoch)[:6]
    entries = [(f, (site / f).read_bytes()) for f in files]
    if scorm:
        entries = sorted(entries + [("imsmanifest.xml", manifest(files).encode("utf-8"))])
    out = pathlib.Path(out)
    part = out.with_name(out.name + ".part")
    with zipfile.ZipFile(part, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.external_attr = 0o100644 << 16
            info.create_system = 3
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    part.replace(out)


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "--scorm"]
    if len(args) != 2:
        sys.exit(__doc__)
    main(args[0], args[1], "--scorm" in sys.argv[1:])
