"""The X server of a window benchmark: Xvfb on a free display number.

The server is told not to reset when its last client goes. A reset would
follow each xdotool search that polls for a window before the program has
connected, and a program that connects during a reset is refused and ends:
its window never comes.
"""
import os
import subprocess


def start_x_server():
    """Starts Xvfb, points DISPLAY at it and gives its process to stop."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    # The server writes the number and its newline apart, and ends when the
    # newline finds the pipe closed: the pipe is read up to the newline.
    number = b""
    while not number.endswith(b"\n"):
        more = os.read(read, 16)
        if not more:
            break
        number += more
    os.close(read)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return server
