"""The include check names each include against the layering by file and line, and only those."""

import pathlib
import subprocess
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
FIXTURE = ROOT / "tests" / "data" / "layering"


class IncludeCheckTest(unittest.TestCase):
    def test_reports_each_include_against_the_layering_and_no_other(self):
        run = subprocess.run([sys.executable, str(ROOT / "scripts" / "check_includes.py"),
                              str(FIXTURE / "layers.txt"), str(FIXTURE)], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        reported = sorted(line.split(": ")[0] for line in run.stdout.splitlines() if line.startswith("src/"))
        # Third-party in game code, a game folder pointing up, a platform file reaching a game header,
        # the renderer reaching a kit its library links; the platform's own SDL include and the
        # allowed includes are not reported.
        self.assertEqual(reported, ["src/a/A.h:5", "src/a/A.h:7", "src/engine/low/Low.h:5",
                                    "src/render/draw/Draw.h:4"])
        self.assertIn("the renderer includes a kit header", run.stdout)
        self.assertIn("  a -> b: 1 (both ways)", run.stdout)
        self.assertIn("a game header", run.stdout)


if __name__ == "__main__":
    unittest.main()
