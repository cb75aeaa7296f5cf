#!/usr/bin/env python3
"""make_precache.py lists every file of a site with its hash in sw.js, makes a version that
changes with any file and only then, and refuses a site it cannot list."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page", "make_precache.py")
WORKER = os.path.join(os.path.dirname(TOOL), "sw.js")


def run(site):
    return subprocess.run([sys.executable, TOOL, site], capture_output=True, text=True)


def listing(site):
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        line = re.search(r"^const PRECACHE = (.*);$", f.read(), re.MULTILINE).group(1)
    return json.loads(line)


class MakePrecacheTest(unittest.TestCase):
    def setUp(self):
        self.dir = None
        self.fresh()

    def fresh(self):
        """A new site with a few files, in place of the last one."""
        if self.dir:
            self.dir.cleanup()
        self.dir = tempfile.TemporaryDirectory()
        self.site = self.dir.name
        with open(WORKER, encoding="utf-8") as f:
            self.write("sw.js", f.read())
        self.write("index.html", "<!doctype html>")
        self.write("hitchyard.wasm", b"\0asm\1\0\0\0")
        self.write("icons/icon-192.png", b"png")
        self.write(".hidden", "not served")
        self.write("make_precache.py", "# a copy of the page's folder brings the tool along")
        self.write("pre.js", "// linked into the game's script, not served")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, content):
        path = os.path.join(self.site, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content.encode() if isinstance(content, str) else content)

    def test_lists_every_file_but_the_worker_hidden_ones_and_build_inputs(self):
        self.assertEqual(run(self.site).returncode, 0)
        files = listing(self.site)["files"]
        self.assertEqual([f["path"] for f in files], ["hitchyard.wasm", "icons/icon-192.png", "index.html"])
        self.assertEqual([f["size"] for f in files], [8, 3, 15])
        self.assertEqual(len({f["hash"] for f in files}), 3)

    def test_the_version_follows_the_content_and_only_it(self):
        self.assertEqual(run(self.site).returncode, 0)
        first = listing(self.site)["version"]
        self.assertEqual(run(self.site).returncode, 0, "a listed worker can be listed again")
        self.assertEqual(listing(self.site)["version"], first)
        self.write("hitchyard.wasm", b"\0asm\1\0\0\0\0")
        self.assertEqual(run(self.site).returncode, 0)
        self.assertNotEqual(listing(self.site)["version"], first)

    def test_refuses_what_it_cannot_list(self):
        cases = [
            ("no index.html", lambda: os.remove(os.path.join(self.site, "index.html")), "index.html"),
            ("no worker", lambda: os.remove(os.path.join(self.site, "sw.js")), "no sw.js"),
            ("no list line", lambda: self.write("sw.js", "self.addEventListener('fetch', () => {});"), "PRECACHE"),
        ]
        for name, spoil, said in cases:
            with self.subTest(name):
                self.fresh()
                spoil()
                result = run(self.site)
                self.assertEqual(result.returncode, 1)
                self.assertIn(said, result.stderr)


if __name__ == "__main__":
    unittest.main()
