// Loads the ten WebGL script files as a page would include them and checks them against the
// model: every array has the length the model gives, every index lies within its array and
// every coordinate, facet number and index is the model's.
// Usage: node CheckScripts.js FOLDER MODEL.json, where MODEL.json holds the cut's vertex
// array ("vertices": [[x, y, z], ...]) and its facets ("rings", each closed by its first index).
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [folder, modelFile] = process.argv.slice(2);
const model = JSON.parse(fs.readFileSync(modelFile, 'utf8'));
const failures = [];

function check(ok, what) {
  if (!ok) failures.push(what);
  return ok;
}

// The variables one file declares, each file in a fresh global scope.
function load(name) {
  const scope = {};
  vm.createContext(scope);
  try {
    vm.runInContext(fs.readFileSync(path.join(folder, name), 'utf8'), scope, { filename: name });
  } catch (e) {
    failures.push(`${name} does not load: ${e.message}`);
  }
  return scope;
}

function typeOf(array) {
  return array === undefined ? 'undefined' : array.constructor.name;
}

function near(a, b, tolerance) {
  return Number.isFinite(a) && Math.abs(a - b) <= tolerance;
}

// array equals the flat list of expected values, within tolerance for coordinates.
function same(name, array, expected, tolerance = 0) {
  if (!check(array !== undefined && array.length === expected.length,
    `${name}: ${array === undefined ? 'missing' : array.length + ' values'}, ${expected.length} expected`)) return;
  for (let i = 0; i < expected.length; ++i) {
    if (!check(near(array[i], expected[i], tolerance), `${name}[${i}] = ${array[i]}, ${expected[i]} expected`)) return;
  }
}

// What the model gives.
const vertices = model.vertices;
const outlines = model.rings.map((r) => r.slice(0, -1));
const fans = outlines.map((q) => {
  const fan = [];
  for (let k = 0; k + 2 < q.length; ++k) fan.push([q[0], q[k + 1], q[k + 2]]);
  return fan;
});
const triangleIndices = fans.flat(2);
const triangleCorners = triangleIndices.flatMap((i) => vertices[i]);
const copyCorners = outlines.flat().flatMap((i) => vertices[i]);
const copyFacets = outlines.flatMap((q, f) => q.map(() => f + 1));
const edges = model.rings.flatMap((r) => r.slice(0, -1).flatMap((v, j) => [v, r[j + 1]]));
const copyIndices = [];
let base = 0;
for (const q of outlines) {
  for (let t = 0; t + 2 < q.length; ++t) copyIndices.push(base, base + t + 1, base + t + 2);
  base += q.length;
}
const copies = base;
const coordinate = 1e-6;
const single = 1e-5;

const vertexA = load('Vertex_A.js');
same('Vertex_A.js triangles_vertices', vertexA.triangles_vertices, triangleCorners, coordinate);
const colorA = load('Color_A.js');
check(colorA.triangles_colors && colorA.triangles_colors.length === 4 * triangleIndices.length,
  'Color_A.js: one colour with alpha per triangle corner');
const vertexB = load('Vertex_B.js');
same('Vertex_B.js line_vertices', vertexB.line_vertices, vertices.flat(), single);
const indexB = load('Index_B.js');
same('Index_B.js vertexIndices_Lines', indexB.vertexIndices_Lines, edges);
const colorB = load('Color_B.js');
check(typeOf(colorB.colors) === 'Float32Array' && colorB.colors.length === 4 * vertices.length,
  'Color_B.js: one colour with alpha per vertex');

for (const name of ['data.js', 'data_light.js']) {
  const data = load(name);
  same(`${name} vertices`, data.vertices, copyCorners, single);
  check(typeOf(data.indices) === 'Uint16Array', `${name}: indices are ${typeOf(data.indices)}`);
  same(`${name} indices`, data.indices, copyIndices);
  check(data.colors && data.colors.length === 3 * copies, `${name}: a colour per copy`);
  if (name === 'data.js') {
    same('data.js faces', data.faces, copyFacets);
    check(data.azim && data.azim.length === outlines.length && data.azim.every((a) => a >= 0 && a < 360),
      'data.js: one azimuth in [0, 360) per facet');
    check(data.slope && data.slope.length === outlines.length && data.slope.every((s) => s >= 0 && s <= 90),
      'data.js: one slope in [0, 90] per facet');
  } else if (check(data.normal && data.normal.length === 3 * copies, 'data_light.js: a normal per copy')) {
    // Each facet's normal is a unit vector across the facet's edges.
    let copy = 0;
    outlines.forEach((q, f) => {
      const n = Array.from(data.normal.slice(3 * copy, 3 * copy + 3));
      check(near(Math.hypot(...n), 1, single), `data_light.js: facet ${f + 1} normal is not a unit vector`);
      for (let j = 1; j < q.length; ++j) {
        const a = vertices[q[0]], b = vertices[q[j]];
        const d = [b[0] - a[0], b[1] - a[1], b[2] - a[2]];
        const along = (n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) / (Math.hypot(...d) || 1);
        check(near(along, 0, 1e-4), `data_light.js: facet ${f + 1} normal is not across its edge ${j}`);
      }
      copy += q.length;
    });
  }
}

same('Faces.js faces', load('Faces.js').faces, copyFacets);
same('IndexTriangle.js indexes', load('IndexTriangle.js').indexes, triangleIndices);
same('VertexTriangle.js triangles_vertices', load('VertexTriangle.js').triangles_vertices, triangleCorners, coordinate);

for (const f of failures.slice(0, 20)) console.log(f);
process.exit(failures.length === 0 ? 0 : 1);
