#!/usr/bin/env python3
"""Writes cmake/code_order.txt: the client's functions (the platform layer,
the core, the base, the UI kit and the screens) that the settled gym
dashboard runs as it is drawn again, then the rest of those that run from
the first page to that dashboard, then those a working day of screens runs
beyond them, which the linker puts in that order at the start of each
library's code (see app/CMakeLists.txt).

The kernel keeps 64 KiB of code resident around every page a program runs,
so functions that run together should sit together. The lists come from
walks of the real program against the demo stand-in under callgrind:
bench_dashboard_memory's own to the dashboard, then bench_memory_day's
(screens opened from the search and left, one after the other): every
function of ours that ran. Once the program is back at its first page and
still, every page of the client's code goes (app/platform/idle_code.h) and
what the page draws comes back: so what the still dashboard runs comes
first, profiled apart from the moment the walk says it is still, then the
rest of the way to the dashboard, so the dashboard touches only its own;
the day's follow, so the screens a person visits
keep their code together instead of a window of it in every part of the
library. Run it again after large changes to the dashboards, the screens
or the kit; a name that no longer exists is skipped by the linker, a new
function missing from the list only costs its page.

  scripts/code_order.py [--fresh] [--screens N] [build folder]
      (default build/default, 200 screens; takes about half an hour;
      --screens 0 walks only to the dashboard and keeps the day's list)
  scripts/code_order.py --check [build folder]     checks that the build's libraries follow the list

The names already in the list are kept (--fresh: only what these walks ran).
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRESH = "--fresh"
CHECK = "--check"
SCREENS = "--screens"
DAY_SCREENS = int(sys.argv[sys.argv.index(SCREENS) + 1]) if SCREENS in sys.argv[:-1] else 200
FOLDERS = [a for i, a in enumerate(sys.argv[1:], 1)
           if a not in (FRESH, CHECK, SCREENS) and sys.argv[i - 1] != SCREENS]
BUILD = os.path.abspath(FOLDERS[0] if FOLDERS else os.path.join(ROOT, "build", "default"))
OUT = os.path.join(ROOT, "cmake", "code_order.txt")
LIBRARIES = ("libtessarivolund-platform.so", "libtessarivolund-core.so", "libtessarivolund-base.so",
             "libtessarivolund-ui.so", "libtessarivolund-features.so")
CAPTCHA = "ABC234"  # the walk's own answer (bench_dashboard_memory.cpp)
WALKS = 3
UNKNOWN = "???"
SETTLE_SECONDS = 5
# What each library runs as it loads, from the C runtime's own object (with
# its neighbours, which the linker keeps in one piece).
LOAD_TIME = {"frame_dummy", "register_tm_clones"}
# Where the rest of the way to the dashboard, and the day's functions, start in the list.
WAY_MARK = "# The rest of what the way to the dashboard runs:"
DAY_MARK = "# What a working day of screens runs beyond the dashboard:"
HEADER = ("# Written by scripts/code_order.py: the client's functions the still gym dashboard\n"
          "# runs as it is drawn again, then the rest the way to it runs, then those a working\n"
          "# day of screens runs beyond them, which the linker puts together in that order.\n")
# What the dashboard's walk says once its page is still, and how long it then
# waits, so that its profile is begun anew from there: past a tick of the
# cards' 30-second watch, which a still dashboard runs too.
STILL = "dashboard still"
HOLD_STILL_MS = "32000"


def wait_for(predicate, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.2)
    sys.exit(f"code_order: {what} did not come within {seconds} s")


def functions_run(profile):
    """Names of the functions with a cost in each of our libraries."""
    named = {"ob": {}, "fn": {}}
    found = {library: set() for library in LIBRARIES + (UNKNOWN,)}
    current = None
    line_form = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")
    with open(profile, errors="replace") as text:
        for line in text:
            m = line_form.match(line.rstrip("\n"))
            if not m:
                continue
            called, kind, number, name = m.groups()
            if name:
                named[kind][number] = name
            if called:
                continue
            if kind == "ob":
                current = os.path.basename(named["ob"][number])
                # what runs as a library loads (the screens' registrations) may come
                # without its library's name
                current = UNKNOWN if current == "???" else current
            elif current in found:
                # callgrind marks the same function met again in a recursion as name'N
                name = re.sub(r"'\d+$", "", named["fn"][number])
                if not name.startswith("0x"):  # code without a symbol
                    found[current].add(name)
    return found


def defined_in(library):
    """The names of the functions a library of the build defines."""
    listed = subprocess.run(["nm", "--defined-only", os.path.join(BUILD, library)],
                            capture_output=True, text=True, check=True).stdout
    return {f[2] for f in (line.split() for line in listed.splitlines()) if len(f) == 3 and f[1] in "tTwW"}


def walk_once(work, run, command, done, seconds, settle=SETTLE_SECONDS, still=None):
    """One walk under callgrind until `done` is in what it says (and `settle`
    seconds more); the profiles' paths. With `still`, the profile is written
    when the walk says it, and begun anew: two profiles, before and after."""
    home = os.path.join(work, f"home-{run}")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"), TESSA_WALK_HOLD_STILL_MS=HOLD_STILL_MS)
    profile = os.path.join(work, f"callgrind-{run}.out")
    walk_log = open(os.path.join(work, f"walk-{run}.log"), "w+")
    walk = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={profile}"] + command,
        stdout=walk_log, stderr=subprocess.STDOUT, env=env)
    try:
        def saying(what):
            def said_it():
                walk_log.seek(0)
                said = walk_log.read()
                if what in said:
                    return True
                if walk.poll() is not None:
                    sys.exit("code_order: the walk ended early:\n" + said)
                return False
            return said_it

        def dump(count):
            dumping = subprocess.run(["callgrind_control", "--dump", str(walk.pid)], capture_output=True)

            def written():
                dumps = sorted((f for f in os.listdir(work) if f.startswith(f"callgrind-{run}.out.")),
                               key=lambda f: int(f.rsplit(".", 1)[1]))
                if len(dumps) >= count:
                    return [os.path.join(work, f) for f in dumps[:count]]
                # it ended before the dump (the day's walk ends after its last screen): its whole run
                return [profile] if walk.poll() is not None else None
            return wait_for(written, 60 if dumping.returncode == 0 else 600, "the profile")
        profiles = []
        if still:
            wait_for(saying(still), seconds, f"'{still}'")
            profiles = dump(1)
        wait_for(saying(done), seconds, f"'{done}'")
        time.sleep(settle)
        return dump(len(profiles) + 1)
    finally:
        if walk.poll() is None:
            walk.send_signal(signal.SIGKILL)
            walk.wait()


def listed_before():
    """The still dashboard's, the way's and the day's names of the list as it is."""
    still, way, day = set(), set(), set()
    if os.path.exists(OUT):
        into = still
        with open(OUT) as earlier:
            lines = earlier.readlines()
        # a list written before the still dashboard had its part: all of it the way's
        if not any(line.startswith(WAY_MARK) for line in lines):
            into = way
        for line in lines:
            if line.startswith(WAY_MARK):
                into = way
            elif line.startswith(DAY_MARK):
                into = day
            elif line.strip() and not line.startswith("#"):
                into.add(line.strip())
    return still, way, day


def check():
    """Fails where a library's functions on the list do not come first in its code,
    or the still dashboard's not first among them."""
    with open(OUT) as listed:
        wanted = {line.strip() for line in listed if line.strip() and not line.startswith("#")}
    still = listed_before()[0]
    failed = False
    for library in LIBRARIES:
        path = os.path.join(BUILD, library)
        sections = subprocess.run(["readelf", "-SW", path], capture_output=True, text=True, check=True).stdout
        text = re.search(r"\]\s+\.text\s+PROGBITS\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", sections)
        start, size = int(text.group(1), 16), int(text.group(2), 16)
        listed_at, others_at = set(), set()
        symbols = subprocess.run(["nm", "--defined-only", path], capture_output=True, text=True, check=True).stdout
        for f in (line.split() for line in symbols.splitlines()):
            if len(f) == 3 and f[1] in "tTwW" and start <= int(f[0], 16) < start + size:
                (listed_at if f[2] in wanted else others_at).add(int(f[0], 16))
        others_at -= listed_at  # another name of a listed function
        if not listed_at:
            print(f"{library}: none of the listed functions is in its code")
            failed = True
            continue
        ahead = [a for a in others_at if a < max(listed_at)]
        # a few may be placed among them (code the compiler made for the listed ones)
        if len(ahead) > len(listed_at) // 20:
            print(f"{library}: {len(ahead)} functions not on the list lie among the {len(listed_at)} listed "
                  f"(the listed ones end {(max(listed_at) - start) // 1024} KiB into {size // 1024} KiB of code)")
            failed = True
        still_at = {int(f[0], 16) for f in (line.split() for line in symbols.splitlines())
                    if len(f) == 3 and f[1] in "tTwW" and f[2] in still and start <= int(f[0], 16) < start + size}
        rest_at = listed_at - still_at
        if still_at:
            among = [a for a in rest_at if a < max(still_at)]
            if len(among) > len(still_at) // 20:
                print(f"{library}: {len(among)} functions listed after the still dashboard's lie among its "
                      f"{len(still_at)} (which end {(max(still_at) - start) // 1024} KiB into its code)")
                failed = True
    sys.exit(1 if failed else 0)


def main():
    if CHECK in sys.argv:
        check()
    for tool in ("valgrind", "callgrind_control"):
        if subprocess.run(["which", tool], capture_output=True).returncode != 0:
            sys.exit(f"code_order: {tool} is needed")
    with tempfile.TemporaryDirectory() as work:
        stand_in_log = open(os.path.join(work, "stand-in.log"), "w+")
        stand_in = subprocess.Popen(
            [os.path.join(BUILD, "tessarivolund-backend"), "--demo", "--port", "0",
             "--database", os.path.join(work, "demo.sqlite"), "--outbox", os.path.join(work, "outbox"),
             "--uploads", os.path.join(work, "uploads"), "--test-captcha-answer", CAPTCHA],
            stdout=stand_in_log, stderr=subprocess.STDOUT)
        try:
            def started():
                stand_in_log.seek(0)
                said = stand_in_log.read()
                port = re.search(r"listening on [0-9.]+:(\d+)", said)
                password = re.search(r"demo password[^:]*: (\S+)", said)
                return port and password and (port.group(1), password.group(1))
            port, password = wait_for(started, 30, "the stand-in")
            def ours(profile):
                ran = functions_run(profile)
                unknown = ran.pop(UNKNOWN)
                return set().union(*(names | (unknown & defined_in(library)) for library, names in ran.items()))
            bench = os.path.join(BUILD, "bench")
            url = f"http://127.0.0.1:{port}/"
            # Some of it runs on timers (the cards' stale watch, the count-ups): a few walks,
            # each left running a few seconds at the dashboard, catch what one may miss.
            dashboard, still = set(), set()
            for run in range(WALKS):
                way, drawn = walk_once(work, run, [os.path.join(bench, "bench_dashboard_memory"), "--walk", url, password],
                                       "dashboard shown", 900, still=STILL)
                dashboard |= ours(way)
                still |= ours(drawn)
            dashboard |= still
            day = set()
            if DAY_SCREENS > 0:
                day = ours(walk_once(work, WALKS, [os.path.join(bench, "bench_memory_day"), "--walk", url, password,
                                                   str(DAY_SCREENS)], "opened ", 3 * 3600, settle=0)[0])
        finally:
            stand_in.kill()
            stand_in.wait()
    if not still or not dashboard - still or (DAY_SCREENS > 0 and not day - dashboard):
        sys.exit("code_order: a walk ran none of our functions")
    if DAY_SCREENS == 0 and FRESH in sys.argv:
        sys.exit("code_order: --screens 0 keeps the day's list, which --fresh would drop")
    # What ran in an earlier walk stays (the popup's paints, for one, come or not
    # with the walk's timing): names gone from the code are passed over by the linker.
    if FRESH not in sys.argv:
        still_before, way_before, day_before = listed_before()
        still |= still_before
        dashboard |= still_before | way_before
        day |= day_before
    # The C runtime's part of each library runs as it loads, and the walks'
    # profiles do not name it: left where the linker puts it, it keeps a
    # window of the day's code resident for its one call.
    dashboard |= LOAD_TIME
    way = dashboard - still
    day -= dashboard
    with open(OUT, "w") as out:
        out.write(HEADER)
        out.write("".join(name + "\n" for name in sorted(still)))
        out.write(WAY_MARK + "\n")
        out.write("".join(name + "\n" for name in sorted(way)))
        out.write(DAY_MARK + "\n")
        out.write("".join(name + "\n" for name in sorted(day)))
    print(f"code_order: {len(still)}, {len(way)} and {len(day)} functions written to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
