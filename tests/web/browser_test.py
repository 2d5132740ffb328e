#!/usr/bin/python3
"""The page in headless Chromium as a phone shows it (412x915 CSS pixels, touch): the menu draws,
a touch on PLAY opens the character shop, touches lead through the mode and level choice and a
rewarded video (which pays coins; the page's hook ends it as watched) into a treasure level, the
diver swims under the stick while another finger looks around, the coins are still there after
a reload, and the console shows no error. It reads the game's state from window.deepreef (the
headless run's report) rather than from pixels. The pictures go to the screenshot folder beside
the native ones.

usage: browser_test.py PAGE_FOLDER SCREENSHOT_FOLDER"""

import asyncio
import functools
import gzip
import http.server
import os
import sys
import threading

from cdp import Browser

PHONE = (412, 915, 2.625)
PAGE_BUDGET_BYTES = 8_000_000
FAILURES = []
PASSED = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    (PASSED if condition else FAILURES).append(what)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


async def report(browser):
    return await browser.evaluate("window.deepreef.report()")


async def centre(browser, path):
    rect = await browser.evaluate("window.deepreef.widgetRect(%r)" % path)
    if rect is None:
        raise AssertionError("no widget " + path)
    return rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2


async def tap(browser, path):
    """A finger's tap on the widget PATH selects, once nothing covers the screen."""
    await close_adverts(browser)
    await browser.wait_for("window.deepreef.widgetRect(%r) !== null" % path, 10, path)
    x, y = await centre(browser, path)
    await browser.touch("touchStart", [(0, (x, y))])
    await asyncio.sleep(0.1)
    await browser.touch("touchEnd", [])
    await asyncio.sleep(0.5)


async def tap_until(browser, path, following):
    """Taps PATH until the widget FOLLOWING shows (an advert that came up at the moment of a tap
    takes the tap)."""
    for _ in range(3):
        await tap(browser, path)
        for _ in range(20):
            await asyncio.sleep(0.2)
            if await browser.evaluate("window.deepreef.widgetRect(%r) !== null" % following):
                return
        await close_adverts(browser)
    shown = [p for p in (await report(browser))["objects"] if p.count("/") == 1]
    raise AssertionError("%s did not lead to %s; showing %s" % (path, following, shown))


async def close_adverts(browser, seconds=15):
    """Closes what covers the screen by the control it shows (Escape does that), once its
    countdown allows."""
    for _ in range(int(seconds * 5)):
        advert = (await report(browser))["advert_screen"]["advert"]
        if advert is None:
            return
        if advert["countdownLeft"] <= 0:
            await browser.key("Escape", "Escape", 27)
        await asyncio.sleep(0.2)
    raise AssertionError("an advert stayed on screen: %s" % advert)


async def finish_video(browser, seconds=20):
    """Ends the rewarded video, once it shows, as watched to its end (the page's hook does what
    the headless `video finish` does) rather than waiting out its 30 s; what else covers the
    screen first is closed as close_adverts does."""
    for _ in range(int(seconds * 5)):
        advert = (await report(browser))["advert_screen"]["advert"]
        if advert is not None and advert["source"] == "video":
            if not await browser.evaluate("window.deepreef.finishVideo()"):
                raise AssertionError("the rewarded video on screen did not end")
            return
        if advert is not None and advert["countdownLeft"] <= 0:
            await browser.key("Escape", "Escape", 27)
        await asyncio.sleep(0.2)
    raise AssertionError("no rewarded video came up")


async def picture_varies(browser, png_base64):
    """Whether a screenshot has more than a handful of colours (it is not blank)."""
    return await browser.evaluate("""new Promise(done => {
        const image = new Image();
        image.onload = () => {
            const c = document.createElement('canvas');
            c.width = 64; c.height = 128;
            const g = c.getContext('2d');
            g.drawImage(image, 0, 0, 64, 128);
            const d = g.getImageData(0, 0, 64, 128).data;
            const colours = new Set();
            for (let i = 0; i < d.length; i += 4) colours.add((d[i] >> 3) << 10 | (d[i+1] >> 3) << 5 | d[i+2] >> 3);
            done(colours.size);
        };
        image.src = 'data:image/png;base64,%s';
    })""" % png_base64)


def page_size(folder):
    names = ["index.html", "deepreef.js", "deepreef.wasm", "deepreef.data"]
    sizes = {}
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    return sizes


async def run(folder, screens):
    sizes = page_size(folder)
    total = sum(sizes.values())
    print("page transferred (gzip -9): %.2f MB (%s)" % (
        total / 1e6, ", ".join("%s %.2f MB" % (n, s / 1e6) for n, s in sizes.items())))
    check(total < PAGE_BUDGET_BYTES, "the compressed page is under 8 MB")

    server = serve(folder)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    browser = Browser(*PHONE)
    await browser.start()
    try:
        await browser.send("Page.navigate", url=url)
        await browser.wait_for("window.deepreef && window.deepreef.firstFrameMs !== null", 60,
                               "the first menu frame")
        first = await browser.evaluate("window.deepreef.firstFrameMs")
        print("first menu frame: %.0f ms after the page load began" % first)
        await asyncio.sleep(1)
        menu = await report(browser)
        check(menu["scene"] == "MainMenu", "the menu is the first scene")
        check("Canvas/Home/Play" in menu["objects"], "the home panel shows PLAY")
        screen = menu["device"]["screen"]
        check(screen["orientation"] == "portrait" and
              abs(screen["width"] - PHONE[0] * PHONE[2]) < 1 and
              abs(screen["height"] - PHONE[1] * PHONE[2]) < 1,
              "the screen is the phone's, portrait, at its pixel ratio (%s)" % screen)
        shot = await browser.screenshot(os.path.join(screens, "browser-menu.png"))
        check(await picture_varies(browser, shot) > 20, "the menu's picture is not blank")

        await tap(browser, "Canvas/Home/Play")
        shop = await report(browser)
        check("Canvas/CharacterShop" in shop["objects"] and "Canvas/Home" not in shop["objects"],
              "a touch on PLAY opens the character shop")
        await asyncio.sleep(2)
        await close_adverts(browser)
        coins_before = shop["store"].get("TotalCoins", 0)
        steps = ["op:MainMenuMannager.SelectPlayerBtnFunction", "op:MainMenuMannager.LevelModeBtn=1",
                 "op:MainMenuMannager.LevelBtnFunction=0", "op:MainMenuMannager.LevelBtnYesFunction"]
        for control, following in zip(steps, steps[1:]):
            await tap_until(browser, control, following)
        await asyncio.sleep(2.5)  # the rewarded video gets ready
        await tap(browser, "op:MainMenuMannager.LevelBtnYesFunction")
        await finish_video(browser)
        await close_adverts(browser)
        await browser.wait_for("window.deepreef.report().scene === 'GamePlay'", 20,
                               "the treasure level")
        level = await report(browser)
        coins = level["store"].get("TotalCoins", 0)
        check(coins > coins_before, "the video paid coins (%d -> %d)" % (coins_before, coins))

        await asyncio.sleep(1)
        await close_adverts(browser)
        await tap(browser, "op:CanvasMannager.PlayBtnFunction")
        await close_adverts(browser)
        diver = "Divers/Diver%02d" % level["store"].get("BikeNumber", 0)
        start = await browser.evaluate("window.deepreef.position(%r)" % diver)
        stick = await browser.evaluate(
            "window.deepreef.widgetRect(" +
            "window.deepreef.report().objects.find(p => p.endsWith('/Stick') || p.endsWith('Joystick')) || '')")
        sx, sy = ((stick["x"] + stick["width"] / 2, stick["y"] + stick["height"] / 2)
                  if stick else (PHONE[0] * 0.18, PHONE[1] * 0.8))
        lx, ly = PHONE[0] * 0.75, PHONE[1] * 0.45
        # One finger pushes the stick forward while another drags across the look area.
        await browser.touch("touchStart", [(0, (sx, sy))])
        await browser.touch("touchStart", [(0, (sx, sy)), (1, (lx, ly))])
        for step in range(1, 21):
            await browser.touch("touchMove", [(0, (sx, sy - 45)), (1, (lx + 3 * step, ly))])
            await asyncio.sleep(0.1)
        await asyncio.sleep(1)
        moved = await browser.evaluate("window.deepreef.position(%r)" % diver)
        await browser.screenshot(os.path.join(screens, "browser-level.png"))
        await browser.touch("touchEnd", [])
        distance = sum((a - b) ** 2 for a, b in zip(start, moved)) ** 0.5
        check(distance > 1.0, "the diver swims under the stick (%.1f m)" % distance)

        await asyncio.sleep(0.5)  # the store's copy to IndexedDB finishes
        await browser.evaluate("window.beforeReload = true")
        await browser.send("Page.reload")
        await browser.wait_for("!window.beforeReload && window.deepreef && "
                               "window.deepreef.firstFrameMs !== null", 60,
                               "the menu after the reload")
        after = await report(browser)
        check(after["store"].get("TotalCoins", 0) == coins,
              "the coins survive a reload (%d)" % after["store"].get("TotalCoins", 0))
        logged = [l["text"] for l in after["log"] + level["log"] if l["level"] == "error"]
        check(not logged, "the game logged no error %s" % logged)
        check(not browser.errors, "the console shows no error %s" % browser.errors)
    finally:
        await browser.stop()
        server.shutdown()


def main():
    folder, screens = sys.argv[1], sys.argv[2]
    os.makedirs(screens, exist_ok=True)
    try:
        asyncio.run(run(folder, screens))
    except (AssertionError, RuntimeError, OSError, asyncio.TimeoutError) as problem:
        check(False, "the run went on to its end (%s)" % problem)
    print("web: %d passed, %d failed" % (len(PASSED), len(FAILURES)))
    sys.exit(1 if FAILURES else 0)


if __name__ == "__main__":
    main()
