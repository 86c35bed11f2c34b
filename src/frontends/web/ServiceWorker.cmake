# Writes the site's service worker (cmake -P): web/sw.js with the build's name and the files to
# keep filled in. The name is a digest of every file the worker keeps, so any change to the
# site is a new cache, which the worker takes up and the old one is dropped.
#   -DSITE=<the site folder> -DFILES=<its files to keep, comma-separated> -DTEMPLATE=<web/sw.js>
string(REPLACE "," ";" files "${FILES}")
set(digests)
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 PATHLET_BUILD)
set(PATHLET_FILES "${FILES}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
