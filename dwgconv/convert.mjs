// Turns one DWG drawing into a DXF file:  node convert.mjs in.dwg out.dxf
// Prints one JSON line on standard output and exits with
//   0 converted, 1 converted but some objects could not be read (error bits below 128),
//   2 not a readable DWG, 3 the converter failed, 4 the files could not be read or written.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const modulePath = path.join(here, 'node_modules', '@mlightcad', 'libredwg-web', 'wasm', 'libredwg-web.js');

const CRITICAL = 128;
const IOERROR = 4096;
const OUTOFMEM = 8192;
const BIT_NAMES = [
  'WRONGCRC', 'NOTYETSUPPORTED', 'UNHANDLEDCLASS', 'INVALIDTYPE', 'INVALIDHANDLE', 'INVALIDEED',
  'VALUEOUTOFBOUNDS', 'CLASSESNOTFOUND', 'SECTIONNOTFOUND', 'PAGENOTFOUND', 'INTERNALERROR',
  'INVALIDDWG', 'IOERROR', 'OUTOFMEM',
];

let reported = false;
function report(code, fields) {
  if (!reported) {
    reported = true;
    process.stdout.write(JSON.stringify({ exit: code, ...fields }) + '\n');
  }
  process.exitCode = code;
}

function bitNames(bits) {
  return BIT_NAMES.filter((_, i) => bits & (1 << i));
}

// Entities of the ENTITIES section by DXF name, read as pairs of group code and value lines.
function countEntities(dxf) {
  const lines = Buffer.from(dxf.buffer, dxf.byteOffset, dxf.byteLength).toString('latin1').split(/\r?\n/);
  const counts = {};
  let inEntities = false;
  for (let i = 0; i + 1 < lines.length; i += 2) {
    const code = lines[i].trim();
    const value = lines[i + 1].trim();
    if (code === '2' && value === 'ENTITIES' && lines[i - 1] !== undefined && lines[i - 1].trim() === 'SECTION') {
      inEntities = true;
    } else if (inEntities && code === '0') {
      if (value === 'ENDSEC') break;
      counts[value] = (counts[value] || 0) + 1;
    }
  }
  return counts;
}

async function main() {
  const [input, output] = process.argv.slice(2);
  if (!input || !output) {
    report(4, { error: 'usage: convert.mjs in.dwg out.dxf' });
    return;
  }
  let bytes;
  try {
    bytes = fs.readFileSync(input);
  } catch (e) {
    report(4, { error: `cannot read ${input}: ${e.message}` });
    return;
  }
  if (!fs.existsSync(modulePath)) {
    report(3, { error: `converter module missing: ${modulePath}` });
    return;
  }
  const messages = [];
  const { default: createModule } = await import(modulePath);
  const lib = await createModule({
    print: (s) => messages.push(String(s)),
    printErr: (s) => messages.push(String(s)),
  });
  lib.FS.writeFile('/in.dwg', new Uint8Array(bytes));
  const bits = lib.dwg_write_dxf('/in.dwg', '/out.dxf');
  let dxf = null;
  if (lib.FS.analyzePath('/out.dxf', false).exists) dxf = lib.FS.readFile('/out.dxf');
  const warnings = messages.slice(0, 50);
  if (bits & OUTOFMEM) {
    report(3, { errors: bits, errorNames: bitNames(bits), warnings, error: 'out of memory' });
    return;
  }
  if (bits & IOERROR) {
    report(4, { errors: bits, errorNames: bitNames(bits), warnings });
    return;
  }
  if (bits >= CRITICAL || !dxf || dxf.length === 0) {
    report(2, { errors: bits, errorNames: bitNames(bits), warnings });
    return;
  }
  try {
    fs.writeFileSync(output, dxf);
  } catch (e) {
    report(4, { errors: bits, error: `cannot write ${output}: ${e.message}` });
    return;
  }
  const counts = countEntities(dxf);
  const code = bits !== 0 || warnings.length > 0 ? 1 : 0;
  report(code, { errors: bits, errorNames: bitNames(bits), counts, warnings });
}

// A fault inside the WebAssembly module surfaces as an exception or a rejected promise.
process.on('uncaughtException', (e) => report(3, { error: String(e && e.message ? e.message : e) }));
process.on('unhandledRejection', (e) => report(3, { error: String(e && e.message ? e.message : e) }));
main().catch((e) => report(3, { error: String(e && e.message ? e.message : e) }));
