// The sound device's side: plays the blocks of samples the game's mixer sends, one frame's
// worth at a time, and keeps the queue short so the sound stays in step with the picture. The
// blocks come from the page, or from the sound worker through the port the page hands over.
class VelkoranOut extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.queued = 0;
    this.pos = 0;
    const take = (e) => {
      if (e.data.port) {
        e.data.port.onmessage = take;
        return;
      }
      this.queue.push(e.data);
      this.queued += e.data.l.length;
      // More than a tenth of a second behind (a stalled page): drop the oldest blocks.
      while (this.queued > sampleRate / 10 && this.queue.length > 1) {
        this.queued -= this.queue.shift().l.length;
        this.pos = 0;
      }
    };
    this.port.onmessage = take;
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const l = out[0], r = out[1] || out[0];
    for (let k = 0; k < l.length; k++) {
      const blk = this.queue[0];
      if (!blk) {
        l[k] = r[k] = 0;
        continue;
      }
      l[k] = blk.l[this.pos];
      r[k] = blk.r[this.pos];
      if (++this.pos >= blk.l.length) {
        this.queue.shift();
        this.queued -= blk.l.length;
        this.pos = 0;
      }
    }
    return true;
  }
}

registerProcessor('velkoran-out', VelkoranOut);
