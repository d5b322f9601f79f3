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

const LAYER_TYPE = 51;

// The layers' "off" flags by handle (upper-case hex), as the DWG holds them. The module's DXF
// writer marks layers that are on as off (a negative colour), so the layer table is set
// right from these.
function layerStates(lib, data) {
  const states = new Map();
  const count = lib.dwg_get_num_objects(data);
  for (let i = 0; i < count; i++) {
    const obj = lib.dwg_get_object(data, i);
    if (!obj || lib.dwg_object_get_fixedtype(obj) !== LAYER_TYPE) continue;
    const tio = lib.dwg_object_to_object_tio(obj);
    if (!tio) continue;
    const handle = lib.dwg_obj_get_handle_value(obj).toString(16).toUpperCase();
    states.set(handle, Boolean(lib.dwg_dynapi_entity_value(tio, 'off').data));
  }
  return states;
}

// Gives each layer record of the LAYER table the colour sign of its DWG state.
function fixLayerTable(dxf, states) {
  const lines = Buffer.from(dxf.buffer, dxf.byteOffset, dxf.byteLength).toString('latin1').split('\n');
  let inTable = false;
  let handle = null;
  let colorLine = -1;
  const settle = () => {
    if (handle !== null && colorLine >= 0 && states.has(handle)) {
      const raw = lines[colorLine];
      const cr = raw.endsWith('\r') ? '\r' : '';
      const value = Math.abs(parseInt(raw, 10));
      if (Number.isFinite(value)) lines[colorLine] = String(states.get(handle) ? -value : value).padStart(6) + cr;
    }
    handle = null;
    colorLine = -1;
  };
  for (let i = 0; i + 1 < lines.length; i += 2) {
    const code = lines[i].trim();
    const value = lines[i + 1].trim();
    if (code === '0') {
      settle();
      if (value === 'TABLE') {
        inTable = lines[i + 3] !== undefined && lines[i + 2].trim() === '2' && lines[i + 3].trim() === 'LAYER';
      } else if (value === 'ENDTAB') {
        inTable = false;
      } else if (inTable && value === 'LAYER') {
        handle = '';
      }
    } else if (handle !== null && code === '5') {
      handle = value.toUpperCase();
    } else if (handle !== null && code === '62') {
      colorLine = i + 1;
    }
  }
  settle();
  return Buffer.from(lines.join('\n'), 'latin1');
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
  // Read first for the error bits (the writer keeps only the critical ones) and the layers.
  const read = lib.dwg_read_file('/in.dwg');
  let bits = read.error >>> 0;
  let states = new Map();
  if (read.data && bits < CRITICAL) states = layerStates(lib, read.data);
  if (read.data) lib.dwg_free(read.data);
  if (bits < CRITICAL) bits |= lib.dwg_write_dxf('/in.dwg', '/out.dxf') >>> 0;
  let dxf = null;
  if (bits < CRITICAL && lib.FS.analyzePath('/out.dxf', false).exists) dxf = lib.FS.readFile('/out.dxf');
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
  const fixed = fixLayerTable(dxf, states);
  try {
    fs.writeFileSync(output, fixed);
  } catch (e) {
    report(4, { errors: bits, error: `cannot write ${output}: ${e.message}` });
    return;
  }
  const counts = countEntities(fixed);
  const code = bits !== 0 || warnings.length > 0 ? 1 : 0;
  report(code, { errors: bits, errorNames: bitNames(bits), counts, warnings });
}

// A fault inside the WebAssembly module surfaces as an exception or a rejected promise.
process.on('uncaughtException', (e) => report(3, { error: String(e && e.message ? e.message : e) }));
process.on('unhandledRejection', (e) => report(3, { error: String(e && e.message ? e.message : e) }));
main().catch((e) => report(3, { error: String(e && e.message ? e.message : e) }));
