"""The install layout and the Debian package: `cmake --install` and `cpack` of the build tree,
unpacked into a scratch root, hold the program, its data, the desktop entry and the icon, and
the program runs from there with no build tree beside it."""
import os
import subprocess
import sys
import tempfile

BUILD = os.path.dirname(os.path.abspath(os.environ.get("MEOWSUM", "build/meowsum")))
LAYOUT = ("bin/meowsum", "share/meowsum/resources/scenes/game.json", "share/meowsum/streaming/LevelData.csv",
          "share/applications/meowsum.desktop", "share/icons/hicolor/96x96/apps/meowsum.png")


def starts_from(prefix, save):
    """The installed program answers a driver command headless, reading its installed data."""
    r = subprocess.run([os.path.join(prefix, "bin", "meowsum"), "--headless", "--save-dir", save],
                       input="get /Canvas/UI_main\nquit\n", capture_output=True, text=True, timeout=60)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[0].startswith('{"ok":true'), r.stdout


def check_layout(prefix):
    missing = [path for path in LAYOUT if not os.path.isfile(os.path.join(prefix, path))]
    assert not missing, f"{prefix} lacks {missing}"
    with open(os.path.join(prefix, "share/applications/meowsum.desktop")) as f:
        entry = f.read()
    assert "Exec=meowsum" in entry and "Icon=meowsum" in entry, entry


def test_cmake_install_runs_from_its_prefix():
    with tempfile.TemporaryDirectory(prefix="meowsum-install-") as tmp:
        prefix = os.path.join(tmp, "prefix")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, capture_output=True)
        check_layout(prefix)
        starts_from(prefix, os.path.join(tmp, "save"))


def test_debian_package_unpacks_and_runs():
    with tempfile.TemporaryDirectory(prefix="meowsum-deb-") as tmp:
        subprocess.run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", tmp],
                       check=True, capture_output=True)
        debs = [f for f in os.listdir(tmp) if f.endswith(".deb")]
        assert len(debs) == 1, os.listdir(tmp)
        deb = os.path.join(tmp, debs[0])
        depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], check=True, capture_output=True,
                                 text=True).stdout
        assert "libsdl2" in depends and "fonts-wqy-microhei" in depends, depends
        root = os.path.join(tmp, "root")
        subprocess.run(["dpkg", "-x", deb, root], check=True)
        check_layout(os.path.join(root, "usr"))
        starts_from(os.path.join(root, "usr"), os.path.join(tmp, "save"))


def main():
    test_cmake_install_runs_from_its_prefix()
    test_debian_package_unpacks_and_runs()


if __name__ == "__main__":
    sys.exit(main())
