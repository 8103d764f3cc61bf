# SPDX-License-Identifier: GPL-3.0-or-later
"""A browser process of one test: started with a profile folder of its own, then stopped and its folder removed."""
import os
import shutil
import signal
import subprocess
import tempfile


class BrowserProcess:
    def __init__(self, prefix):
        self.profile = tempfile.mkdtemp(prefix=prefix)
        self.process = None

    def start(self, arguments, env=None, **options):
        # A process group of its own: the helpers a browser starts (WebKitWebDriver's MiniBrowser, which outlives
        # the driver) end with it. Its temporary files (Chromium leaves a folder for each run) go with the profile.
        env = dict(os.environ if env is None else env, TMPDIR=self.profile)
        self.process = subprocess.Popen(arguments, start_new_session=True, env=env, **options)
        return self.process

    def stop(self, grace=0):
        """Gives the browser grace seconds to exit by itself (after it was asked to close), then terminates it and
        whatever of its group is left, kills them if they are not gone in 10 s, and removes the profile."""
        if self.process is not None:
            try:
                self.process.wait(grace)
            except subprocess.TimeoutExpired:
                pass
            self.signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                pass
            self.signal(signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def signal(self, number):
        try:
            os.killpg(self.process.pid, number)
        except ProcessLookupError:  # the whole group has gone
            pass
