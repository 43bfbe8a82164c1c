// The sound device's side: plays the blocks of samples the game's mixer sends, one frame's
// worth at a time, and keeps the queue short so the sound stays in step with the picture. The
// blocks come from the page, or from the sound worker through the port the page hands over.
class VelkoranOut extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.queued = 0;
    this.pos = 0;
    // A queue that runs dry (the page makes no frames: hidden, another tab plays, a stall)
    // does not fall to zero at once: the last sample fades out over a few ms, and the sound
    // that comes back fades in over that fading tail. Neither edge clicks.
    this.dry = true;
    this.lastL = this.lastR = this.tailL = this.tailR = 0;
    this.decay = Math.exp(-1 / (0.002 * sampleRate));
    this.rampLen = Math.round(0.005 * sampleRate);
    this.ramp = 0;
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
      this.tailL *= this.decay;
      this.tailR *= this.decay;
      if (!blk) {
        if (!this.dry) {
          this.dry = true;
          this.tailL = this.lastL;
          this.tailR = this.lastR;
          this.ramp = 0;
        }
        l[k] = this.lastL = this.tailL;
        r[k] = this.lastR = this.tailR;
        continue;
      }
      this.dry = false;
      let vl = blk.l[this.pos], vr = blk.r[this.pos];
      if (this.ramp < this.rampLen) {
        const g = ++this.ramp / this.rampLen;
        vl = Math.max(-1, Math.min(1, vl * g + this.tailL));
        vr = Math.max(-1, Math.min(1, vr * g + this.tailR));
      }
      l[k] = this.lastL = vl;
      r[k] = this.lastR = vr;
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
