// Tables through the DOM's own table interface: rows, cells, inserting and deleting them, their
// indexes and spans. Every change is one step of the undo history.

function tableOf(h) {
  const el = elementOf(h);
  if (el.tagName !== 'TABLE') fail('type', 'not a table');
  return el;
}

function rowOf(h) {
  const el = elementOf(h);
  if (el.tagName !== 'TR') fail('type', 'not a table row');
  return el;
}

function cellOf(h) {
  const el = elementOf(h);
  if (el.tagName !== 'TD' && el.tagName !== 'TH') fail('type', 'not a table cell');
  return el;
}

function checkIndex(index, count, allowEnd) {
  const i = Number(index);
  if (!Number.isInteger(i) || i < -1 || i > count || (i === count && !allowEnd)) fail('index', 'index out of range');
  return i;
}

api.tableRows = (h) => Array.prototype.map.call(tableOf(h).rows, handleOf);
api.rowCells = (h) => Array.prototype.map.call(rowOf(h).cells, handleOf);
// index -1 appends, as with the DOM.
api.insertRow = (h, index) => {
  const table = tableOf(h);
  const i = checkIndex(index, table.rows.length, true);
  let row = null;
  undoStep(() => (row = table.insertRow(i)));
  return handleOf(row);
};
api.deleteRow = (h, index) => {
  const table = tableOf(h);
  const i = checkIndex(index, table.rows.length, false);
  undoStep(() => table.deleteRow(i));
  return true;
};
api.insertCell = (h, index) => {
  const row = rowOf(h);
  const i = checkIndex(index, row.cells.length, true);
  let cell = null;
  undoStep(() => (cell = row.insertCell(i)));
  return handleOf(cell);
};
api.deleteCell = (h, index) => {
  const row = rowOf(h);
  const i = checkIndex(index, row.cells.length, false);
  undoStep(() => row.deleteCell(i));
  return true;
};
api.rowIndex = (h) => rowOf(h).rowIndex;
api.cellIndex = (h) => cellOf(h).cellIndex;
api.colSpan = (h) => cellOf(h).colSpan;
api.rowSpan = (h) => cellOf(h).rowSpan;
api.setColSpan = (h, n) => {
  const cell = cellOf(h);
  undoStep(() => cell.setAttribute('colspan', String(Math.max(1, Number(n) | 0))));
  return true;
};
api.setRowSpan = (h, n) => {
  const cell = cellOf(h);
  undoStep(() => cell.setAttribute('rowspan', String(Math.max(0, Number(n) | 0))));
  return true;
};
