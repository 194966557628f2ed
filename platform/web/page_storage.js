// The game's folder kept in the browser's IndexedDB: brought in while the first picture is drawn,
// written back after every save, one transfer at a time. Read before the game starts.

Module.trizelleStorage = {
  folder: "",
  // Resolves to true once the stored files are in the folder, false when the browser keeps none.
  ready: Promise.resolve(false),
  queue: Promise.resolve(true),

  // Mounts the folder at once and starts bringing the stored files in.
  open(folder) {
    this.folder = folder;
    try {
      FS.mkdir(folder);
    } catch (error) {
      // already there
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      this.tell(false);
      return;
    }
    this.ready = this.transfer(true).then((done) => {
      if (!done) this.tell(false);
      return done;
    });
  },

  // Two transfers at once would interleave their reads and writes of the same records.
  transfer(populate) {
    const done = this.queue.then(() => new Promise((resolve) => {
      this.strict();
      FS.syncfs(populate, (error) => resolve(!error));
    }));
    this.queue = done;
    return done;
  },

  // A transaction that completes under strict durability is on the disk, not only in the
  // browser's memory, so a save survives even the machine going down right after it.
  strict() {
    const db = IDBFS.dbs[this.folder];
    if (!db || db.trizelleStrict) return;
    const transaction = db.transaction;
    db.transaction = (names, mode) => transaction.call(db, names, mode, { durability: "strict" });
    db.trizelleStrict = true;
  },

  // Writes the folder back; resolves once it is stored (true) or has failed (false).
  async flush() {
    const done = await this.transfer(false);
    if (!done) this.tell(false);
    return done;
  },

  tell(kept) {
    document.dispatchEvent(new CustomEvent("trizelle-storage", { detail: { kept } }));
  },
};
