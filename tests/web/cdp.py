"""A small client of Chromium's DevTools protocol: starts the system's headless Chromium, opens
one page, sends commands and collects the page's console errors and exceptions."""

import asyncio
import json
import os
import re
import subprocess
import tempfile
import urllib.request

import websockets


class Browser:
    def __init__(self, width, height, scale):
        self.width, self.height, self.scale = width, height, scale
        self.errors = []
        self._next_id = 0
        self._answers = {}

    async def start(self):
        # Chromium's helper processes may still be writing the profile for a moment after the
        # browser itself has gone; a profile left half removed in the temporary folder is no
        # failure of the game.
        self._profile = tempfile.TemporaryDirectory(prefix="deepreef-chromium-",
                                                    ignore_cleanup_errors=True)
        args = ["chromium", "--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--remote-debugging-port=0", "--user-data-dir=" + self._profile.name,
                "--no-first-run", "--autoplay-policy=user-gesture-required",
                "--window-size=%d,%d" % (self.width, self.height), "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self._process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                         text=True)
        port = None
        for line in self._process.stderr:
            m = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if m:
                port = int(m.group(1))
                break
        if port is None:
            raise RuntimeError("chromium did not start its DevTools server")
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        self._socket = await websockets.connect(pages[0]["webSocketDebuggerUrl"],
                                                max_size=64 * 1024 * 1024)
        self._reader = asyncio.ensure_future(self._read())
        for method in ("Runtime.enable", "Log.enable", "Page.enable"):
            await self.send(method)
        await self.send("Emulation.setDeviceMetricsOverride", width=self.width,
                        height=self.height, deviceScaleFactor=self.scale, mobile=True)
        await self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    async def stop(self):
        self._reader.cancel()
        await self._socket.close()
        self._process.terminate()
        self._process.wait(timeout=10)
        self._profile.cleanup()

    async def _read(self):
        async for text in self._socket:
            message = json.loads(text)
            if "id" in message:
                self._answers.pop(message["id"]).set_result(message)
                continue
            method, params = message.get("method"), message.get("params", {})
            if method == "Runtime.consoleAPICalled" and params["type"] == "error":
                self.errors.append(" ".join(str(a.get("value", a.get("description")))
                                            for a in params["args"]))
            elif method == "Runtime.exceptionThrown":
                self.errors.append(params["exceptionDetails"].get("exception", {})
                                   .get("description", params["exceptionDetails"]["text"]))
            elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
                self.errors.append(params["entry"]["text"])

    async def send(self, method, **params):
        self._next_id += 1
        answer = asyncio.get_running_loop().create_future()
        self._answers[self._next_id] = answer
        await self._socket.send(json.dumps({"id": self._next_id, "method": method,
                                            "params": params}))
        message = await asyncio.wait_for(answer, 60)
        if "error" in message:
            raise RuntimeError("%s: %s" % (method, message["error"]["message"]))
        return message["result"]

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                                 returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    async def wait_for(self, expression, seconds, what):
        for _ in range(int(seconds * 10)):
            try:
                if await self.evaluate(expression):
                    return
            except RuntimeError:
                pass  # the page is navigating: its old context is gone, the new one not there
            await asyncio.sleep(0.1)
        raise AssertionError("timed out waiting for " + what)

    async def touch(self, kind, points):
        await self.send("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    async def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            await self.send("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                            windowsVirtualKeyCode=key_code)

    async def screenshot(self, path):
        import base64
        data = (await self.send("Page.captureScreenshot", format="png"))["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return data
