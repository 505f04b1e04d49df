#!/usr/bin/python3
"""A digital-mode program's use of the network server, through Hamlib's own
library (NET rigctl, model 2) as such programs open and work a radio: the
start (open, the VFO, the frequency and mode read and the frequency set and
read back), the probe of the frequency resolution, a band change to 40 m and
back to 14.074 MHz USB, "Rig" split tried and refused, and a "Fake It"
transmission (the transmit frequency set just before PTT and put back
after). With --clarifier the operator's receive clarifier is on at +500 Hz
throughout: the frequencies read and set are the VFO's own.

Each step checks what the client sees; the test that runs this checks what
the radio did. Exits 0 when every step held, 1 with the step that failed.

  digital_mode_client.py PORT [--clarifier] [--transmit-seconds S]
"""
import sys
import time

import Hamlib

CURR = Hamlib.RIG_VFO_CURR


class Failed(Exception):
    pass


def check(what, seen, wanted):
    if seen != wanted:
        raise Failed(f"{what}: {seen!r}, wanted {wanted!r}")


def ok(rig, what):
    check(what + " (error status)", rig.error_status, Hamlib.RIG_OK)


def read_back(rig):
    freq = rig.get_freq(CURR)
    ok(rig, "get_freq")
    return int(freq)


def start(rig, clarifier):
    rig.open()
    ok(rig, "open")
    check("vfo", rig.get_vfo(), Hamlib.RIG_VFO_A)
    freq = read_back(rig)
    mode, width = rig.get_mode(CURR)
    ok(rig, "get_mode")
    check("mode at start", (mode, width), (Hamlib.RIG_MODE_USB, 2400))
    check("ptt at start", rig.get_ptt(CURR), Hamlib.RIG_PTT_OFF)
    if clarifier:
        rig.set_rit(CURR, 500)
        ok(rig, "set_rit")
        check("rit", rig.get_rit(CURR), 500)
        # The VFO's own frequency, the offset apart.
        check("frequency with the clarifier on", read_back(rig), freq)
    # A start sets the frequency it found and reads it back.
    rig.set_freq(CURR, freq)
    ok(rig, "set_freq at start")
    check("frequency set at start", read_back(rig), freq)
    return freq


def resolution_probe(rig, freq):
    """The radio keeps 10 Hz: 55 Hz and 45 Hz above a round 100 Hz read back
    rounded; then the frequency goes back."""
    base = freq - freq % 100
    for above, rounded in ((55, 60), (45, 50)):
        rig.set_freq(CURR, base + above)
        ok(rig, f"set_freq +{above}")
        check(f"frequency read back for +{above} Hz", read_back(rig), base + rounded)
    rig.set_freq(CURR, freq)
    ok(rig, "set_freq back")
    check("frequency after the probe", read_back(rig), freq)


def band_change(rig, freq, mode):
    rig.set_freq(CURR, freq)
    ok(rig, f"set_freq {freq}")
    rig.set_mode(mode)
    ok(rig, "set_mode")
    check("frequency after the band change", read_back(rig), freq)
    got_mode, width = rig.get_mode(CURR)
    ok(rig, "get_mode")
    check("mode after the band change", got_mode, mode)


def rig_split(rig):
    rig.set_split_vfo(Hamlib.RIG_SPLIT_ON, CURR, Hamlib.RIG_VFO_B)
    check("Rig split", rig.error_status, -Hamlib.RIG_ENAVAIL)
    check("vfo after the refused split", rig.get_vfo(), Hamlib.RIG_VFO_A)
    check("frequency after the refused split", read_back(rig), 14074000)


def fake_it(rig, seconds):
    """An over with a 2 500 Hz tone: the dial 1 kHz up for the transmission
    so the tone goes out at 1 500 Hz, then back."""
    rig.set_freq(CURR, 14075000)
    ok(rig, "set_freq for transmit")
    rig.set_ptt(CURR, Hamlib.RIG_PTT_ON)
    ok(rig, "ptt on")
    check("ptt while transmitting", rig.get_ptt(CURR), Hamlib.RIG_PTT_ON)
    check("frequency while transmitting", read_back(rig), 14075000)
    time.sleep(seconds)
    rig.set_ptt(CURR, Hamlib.RIG_PTT_OFF)
    ok(rig, "ptt off")
    rig.set_freq(CURR, 14074000)
    ok(rig, "set_freq for receive")
    check("ptt after the over", rig.get_ptt(CURR), Hamlib.RIG_PTT_OFF)
    check("frequency after the over", read_back(rig), 14074000)


def main(argv):
    port = argv[1]
    clarifier = "--clarifier" in argv
    seconds = float(argv[argv.index("--transmit-seconds") + 1]) if "--transmit-seconds" in argv else 1.0
    Hamlib.rig_set_debug(Hamlib.RIG_DEBUG_NONE)
    rig = Hamlib.Rig(Hamlib.RIG_MODEL_NETRIGCTL)
    rig.set_conf("rig_pathname", "127.0.0.1:" + port)
    # Every get is the server's answer, not the library's cache of a set.
    Hamlib.rig_set_cache_timeout_ms(rig.rig, Hamlib.HAMLIB_CACHE_ALL, 0)
    try:
        freq = start(rig, clarifier)
        resolution_probe(rig, freq)
        band_change(rig, 7074000, Hamlib.RIG_MODE_USB)
        band_change(rig, 14074000, Hamlib.RIG_MODE_USB)
        rig_split(rig)
        fake_it(rig, seconds)
        if clarifier:
            check("rit at the end", rig.get_rit(CURR), 500)
    except Failed as failure:
        print("failed:", failure)
        return 1
    finally:
        rig.close()
    print("every step held")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
