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

// The module's names of entity types whose DXF name differs.
const DXF_NAMES = {
  POLYLINE_2D: 'POLYLINE', POLYLINE_3D: 'POLYLINE', POLYLINE_PFACE: 'POLYLINE', POLYLINE_MESH: 'POLYLINE',
  VERTEX_2D: 'VERTEX', VERTEX_3D: 'VERTEX', VERTEX_MESH: 'VERTEX', VERTEX_PFACE: 'VERTEX', VERTEX_PFACE_FACE: 'VERTEX',
  DIMENSION_ORDINATE: 'DIMENSION', DIMENSION_LINEAR: 'DIMENSION', DIMENSION_ALIGNED: 'DIMENSION',
  DIMENSION_ANG3PT: 'DIMENSION', DIMENSION_ANG2LN: 'DIMENSION', DIMENSION_RADIUS: 'DIMENSION',
  DIMENSION_DIAMETER: 'DIMENSION', MINSERT: 'INSERT', PROXY_ENTITY: 'ACAD_PROXY_ENTITY', TABLE: 'ACAD_TABLE',
};
// Parts of the block and polyline structure, not drawing entities of their own.
const STRUCTURE = new Set(['BLOCK', 'ENDBLK', 'SEQEND']);
const BLOCK_HEADER_TYPE = 49;

function nameOf(lib, obj) {
  const raw = lib.dwg_object_get_dxfname(obj);
  const name = String(raw && raw.data !== undefined ? raw.data : raw || '');
  return DXF_NAMES[name] || name;
}

function add(counts, name) {
  if (name && !STRUCTURE.has(name)) counts[name] = (counts[name] || 0) + 1;
}

function fieldOf(lib, tio, field) {
  const v = tio ? lib.dwg_dynapi_entity_value(tio, field) : null;
  return v && v.success ? v.data : null;
}

function handleOf(lib, obj) {
  return lib.dwg_obj_get_handle_value(obj).toString(16).toUpperCase();
}

function tableName(lib, obj) {
  const name = obj ? fieldOf(lib, lib.dwg_object_to_object_tio(obj), 'name') : null;
  return typeof name === 'string' ? name : '';
}

// Kinds whose picture the drawing keeps as a block of its own: where the writer leaves one out
// (a file of a version without the kind), an insert of that block stands for it, as the CAD
// program's own export to such a version does. The field of the block and whether the block
// lies at the entity's insertion point.
const PICTURE_BLOCKS = {
  ARC_DIMENSION: { field: 'block', placed: false },
  LARGE_RADIAL_DIMENSION: { field: 'block', placed: false },
  ACAD_TABLE: { field: 'block_header', placed: true },
};

// The entities the module read, by DXF name: those of model space, the paper spaces and every
// block, with the vertices and attributes they own. Entities that have a picture block are
// kept aside, with what an insert of it needs.
function readEntities(lib, data) {
  const counts = {};
  const pictures = [];
  const count = lib.dwg_get_num_objects(data);
  for (let i = 0; i < count; i++) {
    const block = lib.dwg_get_object(data, i);
    if (!block || lib.dwg_object_get_fixedtype(block) !== BLOCK_HEADER_TYPE) continue;
    for (let e = lib.get_first_owned_entity(block); e; e = lib.get_next_owned_entity(block, e)) {
      const name = nameOf(lib, e);
      add(counts, name);
      for (let s = lib.get_first_owned_subentity(e); s; s = lib.get_next_owned_subentity(e, s)) add(counts, nameOf(lib, s));
      const picture = PICTURE_BLOCKS[name];
      if (!picture) continue;
      const tio = lib.dwg_object_to_entity_tio(e);
      const ref = fieldOf(lib, tio, picture.field);
      const target = ref ? lib.dwg_ref_get_object(ref) : 0;
      if (!target) continue;
      const layerRef = lib.dwg_object_entity_get_layer_object_ref(lib.dwg_object_to_entity(e));
      const layer = layerRef && layerRef.obj ? tableName(lib, layerRef.obj) : '';
      pictures.push({
        kind: name,
        space: /^\*(Model|Paper)_Space$/i.test(tableName(lib, block)) ? tableName(lib, block).toUpperCase() : '',
        owner: handleOf(lib, block),
        block: handleOf(lib, target),
        blockName: tableName(lib, target),
        handle: handleOf(lib, e),
        layer: layer || '0',
        at: picture.placed ? fieldOf(lib, tio, 'ins_pt') : null,
        scale: picture.placed ? fieldOf(lib, tio, 'scale') : null,
        rotation: picture.placed ? fieldOf(lib, tio, 'rotation') : null,
      });
    }
  }
  return { counts, pictures };
}

// The groups of an insert standing for an entity the writer left out.
function insertGroups(p, blockName, paper) {
  const at = p.at || { x: 0, y: 0, z: 0 };
  const scale = p.scale || { x: 1, y: 1, z: 1 };
  const groups = [[0, 'INSERT'], [5, p.handle], [100, 'AcDbEntity']];
  if (paper) groups.push([67, 1]);
  groups.push([8, p.layer], [100, 'AcDbBlockReference'], [2, blockName], [10, at.x], [20, at.y], [30, at.z]);
  if (scale.x !== 1) groups.push([41, scale.x]);
  if (scale.y !== 1) groups.push([42, scale.y]);
  if (scale.z !== 1) groups.push([43, scale.z]);
  if (p.rotation) groups.push([50, (p.rotation * 180) / Math.PI]);
  return groups;
}

// Adds inserts for the entities of `pictures` the written file lacks (by kind), each in its
// owner's place: model space and the paper space at the end of ENTITIES, a block before its
// ENDBLK. Answers the file and the counts of the entities so written, by their own kind.
function addPictureInserts(dxf, pictures, missing) {
  const left = { ...missing };
  const wanted = pictures.filter((p) => {
    if (!left[p.kind]) return false;
    left[p.kind] -= 1;
    return true;
  });
  const substituted = {};
  if (wanted.length === 0) return { dxf, substituted };
  const text = Buffer.from(dxf.buffer, dxf.byteOffset, dxf.byteLength).toString('latin1');
  const eol = text.includes('\r\n') ? '\r\n' : '\n';
  const lines = text.split(eol);
  const byOwner = new Map();
  for (const p of wanted) {
    const key = p.space || p.owner;
    if (!byOwner.has(key)) byOwner.set(key, []);
    byOwner.get(key).push(p);
  }
  // The written names of the blocks by the handles of their records (the writer numbers
  // anonymous blocks), and where each owner's inserts go: the line of the ENDSEC of ENTITIES
  // or of a block's ENDBLK (a BLOCK names its record as its owner).
  const names = new Map();
  const places = new Map();
  let section = '';
  let entity = '';
  let handle = null;
  let block = null;
  for (let i = 0; i + 1 < lines.length; i += 2) {
    const code = lines[i].trim();
    const value = lines[i + 1].trim();
    if (code === '0') {
      entity = value;
      handle = null;
    }
    if (code === '2' && i > 0 && lines[i - 1].trim() === 'SECTION') section = value;
    else if (section === 'TABLES' && entity === 'BLOCK_RECORD' && code === '5') handle = value.toUpperCase();
    else if (section === 'TABLES' && entity === 'BLOCK_RECORD' && code === '2' && handle !== null) names.set(handle, lines[i + 1].replace(/\r$/, ''));
    else if (section === 'BLOCKS' && entity === 'BLOCK' && code === '330') block = value.toUpperCase();
    else if (section === 'BLOCKS' && code === '0' && value === 'ENDBLK') {
      if (block !== null && byOwner.has(block)) places.set(i, byOwner.get(block));
      block = null;
    } else if (section === 'ENTITIES' && code === '0' && value === 'ENDSEC') {
      places.set(i, [...(byOwner.get('*MODEL_SPACE') || []), ...(byOwner.get('*PAPER_SPACE') || [])]);
    }
  }
  const out = [];
  for (let i = 0; i < lines.length; i++) {
    for (const p of places.get(i) || []) {
      const name = names.get(p.block) || p.blockName;
      if (!name) continue;
      for (const [code, value] of insertGroups(p, name, p.space === '*PAPER_SPACE')) out.push(String(code).padStart(3), String(value));
      substituted[p.kind] = (substituted[p.kind] || 0) + 1;
    }
    out.push(lines[i]);
  }
  return { dxf: Buffer.from(out.join(eol), 'latin1'), substituted };
}

// Entities of the ENTITIES and BLOCKS sections of the written file, by DXF name.
function writtenEntities(dxf) {
  const lines = Buffer.from(dxf.buffer, dxf.byteOffset, dxf.byteLength).toString('latin1').split(/\r?\n/);
  const counts = {};
  let inSection = false;
  for (let i = 0; i + 1 < lines.length; i += 2) {
    const code = lines[i].trim();
    const value = lines[i + 1].trim();
    if (code === '2' && (value === 'ENTITIES' || value === 'BLOCKS') && i > 0 && lines[i - 1].trim() === 'SECTION') {
      inSection = true;
    } else if (inSection && code === '0') {
      if (value === 'ENDSEC') inSection = false;
      else add(counts, value);
    }
  }
  return counts;
}

// What was read and is not in the written file, by kind.
function missingEntities(read, written) {
  const missing = {};
  for (const [name, n] of Object.entries(read)) if (n > (written[name] || 0)) missing[name] = n - (written[name] || 0);
  return missing;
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
  let readCounts = {};
  let pictures = [];
  if (read.data && bits < CRITICAL) {
    states = layerStates(lib, read.data);
    ({ counts: readCounts, pictures } = readEntities(lib, read.data));
  }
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
  const layered = fixLayerTable(dxf, states);
  const { dxf: fixed, substituted } = addPictureInserts(layered, pictures, missingEntities(readCounts, writtenEntities(layered)));
  try {
    fs.writeFileSync(output, fixed);
  } catch (e) {
    report(4, { errors: bits, error: `cannot write ${output}: ${e.message}` });
    return;
  }
  const counts = countEntities(fixed);
  const written = writtenEntities(fixed);
  const missing = missingEntities(readCounts, written);
  for (const [kind, n] of Object.entries(substituted)) {
    missing[kind] -= n;
    if (missing[kind] <= 0) delete missing[kind];
  }
  const code = bits !== 0 || warnings.length > 0 ? 1 : 0;
  report(code, { errors: bits, errorNames: bitNames(bits), counts, read: readCounts, written, substituted, missing, warnings });
}

// A fault inside the WebAssembly module surfaces as an exception or a rejected promise.
process.on('uncaughtException', (e) => report(3, { error: String(e && e.message ? e.message : e) }));
process.on('unhandledRejection', (e) => report(3, { error: String(e && e.message ? e.message : e) }));
main().catch((e) => report(3, { error: String(e && e.message ? e.message : e) }));
