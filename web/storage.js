// The page's side of the game: durable saves, the frame record (platform/sdl/Browser.h) and a
// reading of the canvas's pixels.
//
// The game's files live in the page's memory (emscripten's file system). At the end of every
// frame, DeckPage.frameShown copies each file of the save and preference folders that changed in
// that frame into localStorage, and removes the entries of files that are gone. localStorage is
// written synchronously: when the call returns the value is the browser's, and a reload or a
// closed tab can only come between two frames, so nothing the game saved is ever lost. Before the
// game starts (preRun), the stored entries are written back as files.
//
// Files are told apart by inode: the stores replace a file by writing a new one and renaming it
// over the old, so a changed file always has a new inode.
var DeckPage = {
  prefix: "deck-heroes:",
  seen: {},             // path -> inode last copied
  frames: 0,            // frames shown
  gameTime: 0,          // the game's clock after the last frame's step, in game seconds
  firstFrameAt: null,   // performance.now() when the first frame was shown
  workTimes: [],        // milliseconds of each frame's work (the last 20000)
  renderer: null,       // the SDL renderer that draws the canvas ("opengles2", "software")
  storageError: null,

  restore: function () {
    var restored = 0;
    for (var i = 0; i < localStorage.length; ++i) {
      var key = localStorage.key(i);
      if (!key.startsWith(DeckPage.prefix)) continue;
      var path = key.slice(DeckPage.prefix.length);
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
      FS.writeFile(path, localStorage.getItem(key));
      DeckPage.seen[path] = FS.stat(path).ino;
      ++restored;
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    return restored;
  },

  // Copies the changed files of the folders (absolute paths) into localStorage.
  persist: function (folders) {
    var present = {};
    folders.forEach(function (folder) { DeckPage.copyFolder(folder, present); });
    Object.keys(DeckPage.seen).forEach(function (path) {
      if (present[path]) return;
      if (!folders.some(function (folder) { return path.startsWith(folder + "/"); })) return;
      localStorage.removeItem(DeckPage.prefix + path);
      delete DeckPage.seen[path];
    });
  },

  copyFolder: function (folder, present) {
    var names;
    try { names = FS.readdir(folder); } catch (e) { return; }  // not made yet
    names.forEach(function (name) {
      // "." and "..", and the stores' temporary files, whose names start with "..".
      if (name.startsWith(".")) return;
      var path = folder + "/" + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) { DeckPage.copyFolder(path, present); return; }
      present[path] = true;
      if (DeckPage.seen[path] === stat.ino) return;
      try {
        localStorage.setItem(DeckPage.prefix + path, FS.readFile(path, { encoding: "utf8" }));
        DeckPage.seen[path] = stat.ino;
      } catch (e) {
        // Full or refused storage: said once a change, as the desktop says of a failed write.
        if (DeckPage.storageError !== String(e)) console.error("Saves cannot be kept: " + e);
        DeckPage.storageError = String(e);
      }
    });
  },

  frameShown: function (folders, workMs) {
    if (DeckPage.firstFrameAt === null) {
      DeckPage.firstFrameAt = performance.now();
      if (Module.onFirstFrame) Module.onFirstFrame();
    }
    ++DeckPage.frames;
    if (DeckPage.workTimes.length >= 20000) DeckPage.workTimes.shift();
    DeckPage.workTimes.push(workMs);
    DeckPage.persist(folders);
  },

  // The canvas's pixels in (x, y, width, height) of device pixels, RGBA: whether the game draws
  // through WebGL or into a 2D context, through a copy on a 2D canvas of that size.
  canvasPixels: function (x, y, width, height) {
    var copy = DeckPage.pixelCopy || (DeckPage.pixelCopy = document.createElement("canvas"));
    copy.width = width;
    copy.height = height;
    var context = copy.getContext("2d", { willReadFrequently: true });
    context.drawImage(Module.canvas, x, y, width, height, 0, 0, width, height);
    return context.getImageData(0, 0, width, height).data;
  },
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () { DeckPage.restore(); });
