#!/usr/bin/env python3
"""Writes the list of every file of an assembled web site, each with a content hash, and the
site's version made from them, into the site's sw.js, so the service worker keeps exactly these
files and replaces its cache whenever any of them changes.

    web/page/make_precache.py SITE_DIR
"""
import hashlib
import json
import os
import re
import sys

WORKER = "sw.js"
# Not files of the site, should a copy of the page's folder bring them along: this tool, and the
# script linked into the game's own script.
NOT_SERVED = {"make_precache.py", "pre.js"}
# The line of sw.js that holds the list; this script writes it, nothing else does.
LIST_LINE = re.compile(r"^const PRECACHE = .*;$", re.MULTILINE)


def site_files(site):
    """Every file under site (as a path relative to it, with forward slashes), hidden files, the
    worker itself and the page's build inputs left out, sorted so the same site gives the same
    list."""
    found = []
    for folder, dirs, files in os.walk(site):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in files:
            if name.startswith("."):
                continue
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != WORKER and path not in NOT_SERVED:
                found.append(path)
    return sorted(found)


def file_hash(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()[:16]


def main(argv):
    if len(argv) != 2:
        print("usage: make_precache.py SITE_DIR", file=sys.stderr)
        return 2
    site = argv[1]
    worker = os.path.join(site, WORKER)
    if not os.path.isfile(worker):
        print(f"make_precache.py: no {WORKER} in {site}", file=sys.stderr)
        return 1
    files = []
    total = 0
    for path in site_files(site):
        full = os.path.join(site, path)
        size = os.path.getsize(full)
        total += size
        files.append({"path": path, "hash": file_hash(full), "size": size})
    if not any(f["path"] == "index.html" for f in files):
        print(f"make_precache.py: no index.html in {site}", file=sys.stderr)
        return 1
    version = hashlib.sha256(
        "".join(f"{f['path']} {f['hash']}\n" for f in files).encode()
    ).hexdigest()[:16]
    listing = json.dumps({"version": version, "files": files}, separators=(",", ":"))
    with open(worker, encoding="utf-8") as f:
        source = f.read()
    if len(LIST_LINE.findall(source)) != 1:
        print(f"make_precache.py: {worker} has no single 'const PRECACHE = ...;' line", file=sys.stderr)
        return 1
    source = LIST_LINE.sub(lambda _: f"const PRECACHE = {listing};", source)
    with open(worker + ".tmp", "w", encoding="utf-8") as f:
        f.write(source)
    os.replace(worker + ".tmp", worker)
    print(f"{worker}: version {version}, {len(files)} files, {total} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
