"""The program as a screen reader hears it, on a real accessibility bus.

Run inside a private session bus (dbus-run-session), as CTest does:

    dbus-run-session -- /usr/bin/python3 tst_bus.py BUILD_DIR MODEL

Starts a virtual display, the accessibility bus, the simulator (with its
demonstration program running on every axis) and the program with
accessibility on; walks the main, parameter, program editor, I/O and joystick
windows through the bus and fails, naming window and control, on a control
without a spoken name, one named by its value, two controls of a window with
one name, and a value display whose text on the bus is empty or not what the
window shows. It also listens while the axes move: a display may announce a
change only a few times a second; and last, with the position polls silenced,
the position display must say how old its number is.
"""

import json
import os
import shutil
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import a11ycheck  # noqa: E402

BAUD = 115200
# Per display, at most this many text changes a second (the program paces
# them at one per half second; a margin for the edges of the listening time).
MOST_CHANGES_PER_SECOND = 3


def start_display(work, pictures):
    read_end, write_end = os.pipe()
    extra = ["-fbdir", pictures] if pictures else []
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-auth", os.path.join(work, "xauth")] + extra,
                            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        piece = os.read(read_end, 16)
        if not piece:
            raise RuntimeError("Xvfb did not start")
        number += piece
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def start_simulator(build, model, work):
    log = os.path.join(work, "sim.log")
    sim = subprocess.Popen([os.path.join(build, "kx4sim"), "--model", model, "--baud", str(BAUD),
                            "--log", log, "--power-on-run", "prog"],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    device = sim.stdout.readline().strip()
    if not device.startswith("/dev/"):
        raise RuntimeError("simulator did not start: " + device)
    return sim, device, log


def snapshot(pictures, model, window):
    if pictures:
        time.sleep(0.5)  # drawn
        shutil.copyfile(os.path.join(pictures, "Xvfb_screen0"),
                        os.path.join(pictures, "%s %s.xwd" % (model, window.replace("/", ""))))


def sim_say(sim, line):
    sim.stdin.write(line + "\n")
    sim.stdin.flush()


def recent_positions(log, axis, seconds=3.0):
    """The positions of the axis (0 = X) the simulator reported in its last
    seconds, in pulses."""
    lines = open(log, encoding="utf-8", errors="replace").read().splitlines()
    replies = []
    for line in lines:
        m = re.match(r"\s*([0-9.]+) > POS ([0-9A-F]{8}),([0-9A-F]{8})", line)
        if m:
            value = int(m.group(2 + axis), 16)
            replies.append((float(m.group(1)), value - (1 << 32) if value & 0x80000000 else value))
    if not replies:
        return set()
    last = replies[-1][0]
    return {v for t, v in replies if t >= last - seconds}


def position_judge(log, axis):
    # Positions are shown in user units with digit grouping; the factory unit
    # scale is one unit per pulse.
    def judge(text):
        shown = {"{:,}".format(v) for v in recent_positions(log, axis)}
        return None if text in shown else "one of %s" % sorted(shown)
    return judge


def number_judge(text):
    return None if re.fullmatch(r"-?[0-9][0-9,]*(\.[0-9]+)?", text) else "a number"


def main():
    build, model = sys.argv[1], sys.argv[2]
    two_axis = model.startswith("KX4S2")
    record_to = sys.argv[3] if len(sys.argv) > 3 else None
    work = tempfile.mkdtemp(prefix="kx4bus-")
    runtime = os.path.join(work, "run")
    os.mkdir(runtime, 0o700)  # the accessibility bus puts its socket here
    config = os.path.join(work, "config")
    os.mkdir(config)
    os.environ.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config)
    os.environ.pop("QT_QPA_PLATFORM", None)  # Qt's offscreen platform has no bridge to the bus

    started = []
    try:
        # KX4_BUS_PICTURES=DIR keeps a picture of the screen (XWD) as each
        # window was walked.
        pictures = os.environ.get("KX4_BUS_PICTURES")
        xvfb, display = start_display(work, pictures)
        started.append(xvfb)
        os.environ["DISPLAY"] = display
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        sim, device, log = start_simulator(build, model, work)
        started.append(sim)
        with open(os.path.join(config, "ZEMO-KX4S2A.conf"), "w") as f:
            f.write("[Section1]\nPORT=COM1\nBPS=%d\n\n[Ports]\nCOM1=%s\n" % (BAUD, device))
        host_env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        host = subprocess.Popen([os.path.join(build, "kx4host-unattended"), "--msgbox-log",
                                 os.path.join(work, "msgbox.log")], env=host_env,
                                stdout=open(os.path.join(work, "host.out"), "w"), stderr=subprocess.STDOUT)
        started.append(host)

        import busreader  # after the display and the bus are there
        app = busreader.find_application_of(host.pid)
        main_window = busreader.find_window(app, "Motion Controller", timeout=60)
        busreader.wait_for_text(main_window, "Link state", "On Line", timeout=60)

        faults = []
        recorded = {}
        on_line = {"Link state": a11ycheck.exactly("On Line")}

        # While the demonstration program moves the axes: what the position
        # display says is what the simulator reported, and the displays
        # announce their changes a few times a second, not on every poll.
        busreader.wait_for_motion(log)
        heard = busreader.count_events("object:text-changed:insert", 4.0)
        print("text changes heard in 4 s while the axes moved: %s" % heard)
        for name, count in sorted(heard.items()):
            if count > MOST_CHANGES_PER_SECOND * 4:
                faults.append('main window: "%s" announced %d changes in 4 s' % (name, count))
        if not heard.get("X position"):
            faults.append('main window: "X position" announced nothing while X moved')

        lamp = a11ycheck.one_of({"On", "Off"})
        expected = dict(on_line)
        axes = ["X", "Y"] if two_axis else ["X"]
        for i, axis in enumerate(axes):
            expected[axis + " position"] = position_judge(log, i)
            expected[axis + " speed"] = number_judge
            expected[axis + " run lamp"] = lamp
            expected[axis + " error lamp"] = lamp
        tree = busreader.record(main_window)
        recorded["main window"] = tree
        snapshot(pictures, model, "main window")
        faults += a11ycheck.window_faults("main window", tree, expected)
        # A display that shows a number also gives it as its value (read
        # between two equal readings of its text: the axes still move).
        for axis in axes:
            display = busreader.find_named(main_window, axis + " position", "label")
            for _ in range(20):
                text = busreader.text_of(display)
                value = busreader.value_of(display)
                if busreader.text_of(display) == text:
                    break
            if value != float(text.replace(",", "") or "nan"):
                faults.append('main window: "%s position" shows "%s" but its value is %s'
                              % (axis, text, value))

        busreader.press(main_window, "Parameter/Mode...")
        window = busreader.find_window(app, " Parameter/Mode")
        tree = busreader.record_every_tab(window)
        recorded["parameter window"] = tree
        snapshot(pictures, model, "parameter window")
        faults += a11ycheck.window_faults("parameter window", tree, on_line)
        for node in a11ycheck.controls(tree):
            if node["role"] in ("combo box", "text") and "enabled" in node["states"]:
                name = a11ycheck.spoken_name(node)
                if not re.search(r" of [XY]$", name):
                    faults.append("parameter window: %s does not say its axis"
                                  % a11ycheck.control_id(node))

        busreader.press(main_window, "ProgramEdit...")
        window = busreader.find_window(app, " Program Edit")
        tree = busreader.record(window)
        recorded["program editor"] = tree
        snapshot(pictures, model, "program editor")
        legends = dict(on_line)
        legends["X speed legend"] = lambda t: None if t.startswith("Speed-X") and "1:" in t else '"Speed-X" and "1:" ...'
        legends["X timer legend"] = lambda t: None if t.startswith("Timer-X") else '"Timer-X" ...'
        faults += a11ycheck.window_faults("program editor", tree, legends)
        for node in a11ycheck.walk(tree):
            if node["role"] == "table":
                table = node.get("table") or {}
                if (table.get("columns") or [None])[1:2] != ["X Command"] or \
                        (table.get("rows") or [None])[:1] != ["Register 0"]:
                    faults.append("program editor: grid headers %s / %s" % (
                        (table.get("columns") or [])[:3], (table.get("rows") or [])[:2]))

        busreader.press(main_window, "Input/Output...")
        window = busreader.find_window(app, " Input/Output")
        before = busreader.text_of(busreader.find_named(window, "X Stop0 input"))
        sim_say(sim, "input X FE")  # Stop0 of X changes level
        after = busreader.wait_for_change(window, "X Stop0 input", before, timeout=5)
        if after == before:
            faults.append('I/O window: "X Stop0 input" still reads "%s" after its input changed' % before)
        tree = busreader.record(window)
        recorded["I/O window"] = tree
        snapshot(pictures, model, "I/O window")
        io = dict(on_line)
        io["X Stop0 input"] = lamp
        io["X Out0 output"] = lamp
        faults += a11ycheck.window_faults("I/O window", tree, io)

        if two_axis:
            busreader.press(main_window, "JOY Stick...")
            window = busreader.find_window(app, "JOY Stick")
            tree = busreader.record(window)
            recorded["joystick window"] = tree
            snapshot(pictures, model, "joystick window")
            faults += a11ycheck.window_faults("joystick window", tree, {})
        elif busreader.enabled(main_window, "JOY Stick..."):
            faults.append('main window: "JOY Stick..." is enabled on the 1-axis model')
        else:
            print("joystick window: its button is disabled on the 1-axis model, as it should be")

        # Position polls go unanswered: the displays keep their numbers, and
        # the screen reader hears how old they are, the age counting up.
        sim_say(sim, "fault silence=POS")
        aged, said = busreader.wait_for_description(
            main_window, "X position", r"^X position, [1-9][0-9]* seconds? old$", timeout=10)
        if not aged:
            faults.append('main window: "X position" never said its age; its description was %r' % said)
        else:
            print('unanswered positions: "X position" described as "%s"' % said)

        if record_to:
            with open(record_to, "w") as f:
                json.dump(recorded, f, indent=1)
        print("%s: %d windows walked on the bus" % (model, len(recorded)))
        for fault in faults:
            print("FAULT " + fault)
        return 1 if faults else 0
    finally:
        for process in reversed(started):
            process.terminate()
        for process in reversed(started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
