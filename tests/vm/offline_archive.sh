# shellcheck shell=sh
# Sourced by the tests of what the VM scripts do offline: makes $tmp, a
# fresh folder removed on exit, with $tmp/cache and $tmp/apt.conf, an
# archive without sources whose package lists are kept in $tmp.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/cache" "$tmp/apt/lists/partial" "$tmp/apt/archives/partial"
cat > "$tmp/apt.conf" <<CONF
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$tmp/none";
Dir::State::Lists "$tmp/apt/lists";
Dir::Cache "$tmp/apt";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
CONF
