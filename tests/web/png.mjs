// Reads the 8-bit, non-interlaced RGB and RGBA PNGs that Chromium's screenshots are.
import {inflateSync} from "node:zlib";

export const PNG = {
  decode(buffer) {
    let pos = 8, width = 0, height = 0, type = 0;
    const data = [];
    while (pos < buffer.length) {
      const length = buffer.readUInt32BE(pos);
      const kind = buffer.toString("latin1", pos + 4, pos + 8);
      const body = buffer.subarray(pos + 8, pos + 8 + length);
      if (kind === "IHDR") {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit non-interlaced pictures");
        type = body[9];
      } else if (kind === "IDAT") {
        data.push(body);
      }
      pos += 12 + length;
    }
    const channels = type === 6 ? 4 : type === 2 ? 3 : 0;
    if (!channels) throw new Error("only RGB and RGBA pictures");
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      for (let x = 0; x < stride; ++x) {
        const a = x >= channels ? pixels[y * stride + x - channels] : 0;
        const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
        const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
        let v = line[x];
        if (filter === 1) v += a;
        else if (filter === 2) v += b;
        else if (filter === 3) v += (a + b) >> 1;
        else if (filter === 4) {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        pixels[y * stride + x] = v & 255;
      }
    }
    return {
      width, height,
      rgb(x, y) {
        const i = (Math.min(height - 1, Math.max(0, y)) * width + Math.min(width - 1, Math.max(0, x))) * channels;
        return [pixels[i], pixels[i + 1], pixels[i + 2]];
      },
    };
  },
};
