#!/usr/bin/env python3
"""Makes the click train and reads the delays for scripts/measure-pulse-latency.

  pulse-latency.py clicks OUT.wav        a click every second, 8 of them
  pulse-latency.py delays RECORDING.wav  one line per click: the delay in ms

The recording holds each click twice: as played (straight from the combined
sink) and as the program's output. The delay is from the first onset to the
next one at least 3 ms later.
"""
import array
import statistics
import sys
import wave

RATE = 44100
CLICKS = 8
CLICK_FRAMES = 32
THRESHOLD = 0.02
GAP_FRAMES = int(0.003 * RATE)
SEARCH_FRAMES = int(0.5 * RATE)


def write_clicks(path):
    frames = array.array("h", [0] * (2 * RATE * (CLICKS + 1)))
    for click in range(CLICKS):
        start = RATE // 2 + click * RATE
        for i in range(start, start + CLICK_FRAMES):
            frames[2 * i] = frames[2 * i + 1] = 16000
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames.tobytes())


def peak_per_frame(path):
    with wave.open(path, "rb") as recording:
        channels = recording.getnchannels()
        if recording.getsampwidth() != 2:
            sys.exit("the recording should be 16-bit")
        samples = array.array("h", recording.readframes(recording.getnframes()))
    return [max(abs(samples[i + c]) for c in range(channels)) / 32768.0
            for i in range(0, len(samples), channels)]


def delays(path):
    peaks = peak_per_frame(path)
    found = []
    i = 0
    while i < len(peaks):
        if peaks[i] < THRESHOLD:
            i += 1
            continue
        direct = i
        j = direct + CLICK_FRAMES + GAP_FRAMES
        end = min(len(peaks), direct + SEARCH_FRAMES)
        while j < end and peaks[j] < THRESHOLD:
            j += 1
        if j < end:
            found.append(1000.0 * (j - direct) / RATE)
        # Past this click's echo: the clicks are a second apart.
        i = direct + RATE // 2 + SEARCH_FRAMES // 2
    return found


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("clicks", "delays"):
        sys.exit(__doc__)
    if sys.argv[1] == "clicks":
        write_clicks(sys.argv[2])
        return
    found = delays(sys.argv[2])
    if not found:
        print("no click came through")
        sys.exit(1)
    print("clicks %d, delay ms: median %.1f, min %.1f, max %.1f" %
          (len(found), statistics.median(found), min(found), max(found)))


main()
