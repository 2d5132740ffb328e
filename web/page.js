// The page's side of the game, run inside deepreef.js before the program starts (web_app.h has
// the program's side). It mounts the store's folder on the browser's lasting storage, copies the
// store there after every commit, starts the sound on the first touch or key, hands a hidden or
// shown page to the game at once, routes the developer log to the console by level, and offers
// window.deepreef to the page's scripts and tests.

// The store's folder: read from IndexedDB before the program starts.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('deepreef-store');
    FS.syncfs(true, function (error) {
        if (error) console.warn('[warning] store: the saved progress cannot be read: ' + error);
        removeRunDependency('deepreef-store');
    });
});

// One copy to IndexedDB at a time; a commit during a copy asks for one more after it.
var deepreefStoreCopy = {running: false, again: false};
function deepreefCopyStore() {
    if (deepreefStoreCopy.running) {
        deepreefStoreCopy.again = true;
        return;
    }
    deepreefStoreCopy.running = true;
    FS.syncfs(false, function (error) {
        deepreefStoreCopy.running = false;
        if (error) console.error('[error] store: the progress cannot be saved: ' + error);
        if (deepreefStoreCopy.again) {
            deepreefStoreCopy.again = false;
            deepreefCopyStore();
        }
    });
}

Module.deepreefPage = {
    storeCommitted: deepreefCopyStore,
    firstFrame: function () {
        window.deepreef.firstFrameMs = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
    },
    failed: function () {
        if (Module.onStartFailed) Module.onStartFailed();
    },
};

// The developer log arrives as "[level] text" lines on the program's stderr.
Module.printErr = function (line) {
    if (line.startsWith('[error]')) console.error(line);
    else if (line.startsWith('[warning]')) console.warn(line);
    else console.log(line);
};

// Browsers start sound only after the player touches the page or presses a key. SDL hands its
// audio context to this function (a helper of newer emscripten releases, which this page
// provides itself); a touch's end counts as the player's gesture, its start does not.
function autoResumeAudioContext(context) {
    var events = ['touchend', 'mousedown', 'keydown', 'pointerup'];
    function start() {
        if (context.state === 'suspended') context.resume();
        if (context.state !== 'running') return;
        events.forEach(function (name) {
            document.removeEventListener(name, start, true);
        });
    }
    events.forEach(function (name) {
        document.addEventListener(name, start, true);
    });
}

// A hidden page gets no animation frames, so the game hears of it here (after SDL has queued
// the window event) and commits its store before the tab may be closed.
(function () {
    function pageEvent() {
        setTimeout(function () {
            if (Module.calledRun) Module._deepreef_page_event();
        }, 0);
    }
    document.addEventListener('visibilitychange', pageEvent);
    window.addEventListener('pagehide', pageEvent);
})();

window.deepreef = {
    firstFrameMs: null,
    // The run report, as `deepreef run --headless --report` writes it.
    report: function () {
        return JSON.parse(UTF8ToString(Module._deepreef_report()));
    },
    // Where the widget PATH selects (as in a script) is, in CSS pixels; null when nowhere.
    widgetRect: function (path) {
        var text = Module.ccall('deepreef_widget_rect', 'string', ['string'], [path]);
        return text ? JSON.parse(text) : null;
    },
    // The world position [x, y, z] of what PATH selects; null when nothing.
    position: function (path) {
        var text = Module.ccall('deepreef_world_position', 'string', ['string'], [path]);
        return text ? JSON.parse(text) : null;
    },
    // Ends the rewarded video on screen as watched to its end (the headless `video finish`), so
    // a test need not wait out its countdown; false when no video is on screen.
    finishVideo: function () {
        return Module._deepreef_finish_video() !== 0;
    },
};
