#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs CheckLicenceHeaders.py on a tree of made-up files and checks that it names exactly the
faulty ones, and passes a tree without them.

Usage: CheckLicenceHeadersTest.py CHECK_SCRIPT
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CPP = "// SPDX-License-Identifier: GPL-3.0-or-later\n"
HASH = "# SPDX-License-Identifier: GPL-3.0-or-later\n"

# (path, content, refused)
CASES = [
    ("src/Good.h", CPP + "#pragma once\n", False),
    ("src/Good.cpp", CPP + '#include "Good.h"\n', False),
    ("src/SecondLine.h", "#pragma once\n" + CPP, True),
    ("src/Missing.cpp", "int main() { return 0; }\n", True),
    ("src/HashComment.cpp", HASH, True),
    ("src/OtherLicence.h", "// SPDX-License-Identifier: GPL-2.0-only\n", True),
    ("src/Empty.cpp", "", True),
    ("tests/Script.py", "#!/usr/bin/env python3\n" + HASH + '"""Doc."""\n', False),
    ("tests/Module.py", HASH + "import sys\n", False),
    ("tests/AfterDocstring.py", '"""Doc."""\n' + HASH, True),
    ("tests/SlashComment.cmake", CPP + "message(x)\n", True),
    ("tests/Check.cmake", HASH + "message(x)\n", False),
    ("scripts/run.sh", "#!/usr/bin/env bash\n" + HASH + "set -e\n", False),
    ("scripts/gap.sh", "#!/usr/bin/env bash\n\n" + HASH, True),
    ("scripts/nameless", "#!/usr/bin/env bash\n" + HASH, False),
    ("scripts/nameless-bare", "#!/usr/bin/env bash\necho\n", True),
    ("CMakeLists.txt", HASH + "project(x)\n", False),
    ("sub/CMakeLists.txt", "project(x)\n", True),
    # not source: left alone
    ("data/notes.txt", "no licence here\n", False),
    ("fuzz/corpus/seed.ppd", "\x00\x01\xff", False),
]


def run_check(script: str, root: Path, cases) -> subprocess.CompletedProcess:
    for name, content, _ in cases:
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content, encoding="latin-1")
    tops = sorted({name.split("/")[0] for name, _, _ in cases})
    return subprocess.run([sys.executable, script, str(root), *tops], capture_output=True,
                          text=True, check=False)


class CheckLicenceHeadersTest(unittest.TestCase):
    script = ""

    def test_names_exactly_the_faulty_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = run_check(self.script, Path(tmp), CASES)
        named = {line.split(":")[0] for line in result.stdout.splitlines()[:-1]}
        self.assertEqual(named, {name for name, _, refused in CASES if refused}, result.stdout)
        self.assertEqual(result.returncode, 1)

    def test_passes_a_tree_without_faults(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = run_check(self.script, Path(tmp), [c for c in CASES if not c[2]])
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_named_file_that_is_gone_is_a_fault(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = subprocess.run([sys.executable, self.script, tmp, "CMakeLists.txt"],
                                    capture_output=True, text=True, check=False)
        self.assertEqual((result.returncode, result.stdout.splitlines()[0]),
                         (1, "CMakeLists.txt: missing"))


if __name__ == "__main__":
    CheckLicenceHeadersTest.script = sys.argv.pop(1)
    unittest.main()
