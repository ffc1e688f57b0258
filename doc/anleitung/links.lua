-- Links between the guide's pages are written to the Markdown files (so they
-- work where the sources are read) and point at the HTML pages once built.
function Link(el)
  el.target = el.target:gsub("^([^:/#]+)%.md(#?)", "%1.html%2")
  return el
end

-- The width of a PNG file from its header; nil when it cannot be read.
local function png_breite(pfad)
  local f = io.open(pfad, "rb")
  if not f then return nil end
  local kopf = f:read(24)
  f:close()
  if not kopf or #kopf < 24 then return nil end
  local b1, b2, b3, b4 = kopf:byte(17, 20)
  return ((b1 * 256 + b2) * 256 + b3) * 256 + b4
end

-- Screenshots of the whole window are wider than the guide's window: shown
-- smaller, small dialogs at their own size.
local MAX_BREITE = 760
function Image(el)
  local quelle = PANDOC_STATE.input_files[1] or ""
  local ordner = quelle:match("^(.*)/[^/]*$") or "."
  local breite = png_breite(ordner .. "/" .. el.src)
  if breite and breite > MAX_BREITE then el.attributes.width = tostring(MAX_BREITE) end
  return el
end
