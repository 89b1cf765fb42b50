#!/usr/bin/env python3
"""Runs scripts/check_namespaces on a small tree built for one case and checks its verdict.

Usage: check_namespaces_test.py CHECK_NAMESPACES CASE    (CASE: a name from CASES, or "list")
       check_namespaces_test.py CHECK_NAMESPACES tree    (the repository's own tree)
"""

import subprocess
import sys
import tempfile

from fixture_tree import case_main, verdict, write_tree

CLEAN = {
    # Helpers nest; another namespace's classes declared ahead of use; an unnamed namespace.
    "engine/a/a.h": (
        "#pragma once\n"
        "namespace game { class Scene; }\n"
        "namespace engine {\n"
        "namespace detail {\nstruct Slot {};\n}  // namespace detail\n"
        "class A {\n public:\n  struct Part {};\n};\n"
        "}  // namespace engine\n"
    ),
    # Braces and namespace words in comments, texts and directives count for nothing.
    "engine/a/a.cpp": (
        '#include "engine/a/a.h"\n'
        "#define OPEN namespace wrong {\n"
        "namespace {\n"
        'const char* kText = "} namespace wrong { class B {";\n'
        "// namespace wrong { class C {\n"
        "/* } */\n"
        "}  // namespace\n"
        "namespace engine {\nint Count() { return kText[0] == '}'; }\n}  // namespace engine\n"
    ),
    "services/x/game_data.h": "#pragma once\nclass GameData {\n public:\n  struct Part {};\n};\n",
    "services/x/ads.h": "#pragma once\nnamespace Orvia::SDK::Ads {\nclass Ad {};\n}\n",
    "game/play/run.h": "#pragma once\nnamespace Bellmoor {\nvoid Run();\n}\n",
    "app/main.cpp": "int main() { return 0; }\n",
    "tests/support/driver.h": "#pragma once\nnamespace test_support {\nclass Driver {};\n}\n",
}

# name: (files added to or replacing the clean tree, exit code, lines the output must hold)
CASES = {
    "clean": ({}, 0, ["every file keeps to its folder's namespaces"]),
    "project_namespace_of_another_folder": (
        {"game/play/scene.h": "#pragma once\n\nnamespace game {\nvoid RegisterScene();\n}\n"},
        1,
        ["game/play/scene.h:3: declares code in namespace game, which game/play/ does not allow"],
    ),
    "given_namespaces_in_their_folders": (
        {
            "game/boot/end.h": "#pragma once\nnamespace Bellmoor {\nclass End {};\n}\n",
            "game/ui/shop.h": "#pragma once\nnamespace Quarvex::Interface::Panels {\nclass S {};\n}\n",
            "game/devtools/wall.h": (
                "#pragma once\nnamespace Orvia::SDK::Ads {\nnamespace Tabjoy {\nclass T {};\n}\n}\n"
            ),
        },
        0,
        ["every file keeps to its folder's namespaces"],
    ),
    "given_namespace_outside_its_folder": (
        {"engine/a/b.h": "#pragma once\nnamespace engine {\n}\nnamespace Bellmoor {\nclass B {};\n}\n"},
        1,
        ["engine/a/b.h:4: declares code in namespace Bellmoor, which engine/ does not allow"],
    ),
    "nested_namespace_takes_the_outer_name": (
        {"game/play/b.h": "#pragma once\nnamespace game {\nnamespace {\n}\nnamespace ui {\nint x;\n}\n}\n"},
        1,
        ["game/play/b.h:5: declares code in namespace game::ui, which game/play/ does not allow"],
    ),
    "project_class_in_the_global_namespace": (
        {"services/x/helper.h": "#pragma once\n\ntemplate <class T>\nstruct Helper : T {\n};\n"},
        1,
        ["services/x/helper.h:4: class Helper is in the global namespace"],
    ),
    "given_class_in_another_folders_global_namespace": (
        {"engine/a/game_data.h": "#pragma once\nclass GameData {};\n"},
        1,
        ["engine/a/game_data.h:2: class GameData is in the global namespace"],
    ),
    "folder_without_a_row": (
        {"game/extra/x.h": "#pragma once\nnamespace game {\n}\n"},
        1,
        ["game/extra/x.h: its folder has no row in the namespace table"],
    ),
}


def run(check, root):
    return subprocess.run(
        [sys.executable, check, "--root", root], capture_output=True, text=True
    )


def run_case(check, name):
    overrides, expected_code, expected_lines = CASES[name]
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {**CLEAN, **overrides})
        result = run(check, root)
    return verdict(name, result, expected_code, expected_lines)


if __name__ == "__main__":
    sys.exit(case_main(CASES, run_case, run))
