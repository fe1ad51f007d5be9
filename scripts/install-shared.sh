#!/usr/bin/env bash
# One installation of zemtra for a team, or its removal (run as root):
#
#   scripts/install-shared.sh [--prefix DIR] [--account NAME] [--web-user LOGIN] --admin LOGIN... [PROGRAM]
#   scripts/install-shared.sh --remove [--prefix DIR] [--account NAME]
#
# It makes a system account (default "zemtra", no login) with a group of
# the same name, whose home is the data directory (DIR/zemtra, default
# /usr/local/zemtra, mode 2770), the setup database with the administrators
# named by --admin (one at least), and the time database with group access
# control on, all of the account's group with mode 0660; then it installs
# PROGRAM (default build/zemtra) as DIR/bin/zemtra (default
# /usr/local/bin/zemtra), root's and set-group-id to the account's group:
# neither the account nor the group can change the program everybody runs.
# The web server's login (--web-user, default www-data) is the only one for
# which it answers a web request. The program raises its group only
# to open the databases of the account's home and works as the person who
# runs it otherwise.
# --remove takes the program, the data directory and the account away again,
# only when they are the installation's: the account's home is the data
# directory and the program there is of its group.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=
account=zemtra
admins=()
web_user=www-data
remove=false
program=$root/build/zemtra
while [ $# -gt 0 ]; do
  case $1 in
  --prefix | --account | --admin | --web-user)
    if [ $# -lt 2 ]; then
      echo "Option $1 needs a value." >&2
      exit 2
    fi ;;
  esac
  case $1 in
  --prefix) prefix=$2; shift 2 ;;
  --account) account=$2; shift 2 ;;
  --admin) admins+=("$2"); shift 2 ;;
  --web-user) web_user=$2; shift 2 ;;
  --remove) remove=true; shift ;;
  -*) echo "Unknown option $1." >&2; exit 2 ;;
  *) program=$1; shift ;;
  esac
done
if ! $remove && [ ${#admins[@]} -eq 0 ]; then
  echo "Name the administrators with --admin LOGIN: access control is on from the start, and only they switch" >&2
  echo "it and load." >&2
  exit 2
fi
for login in "${admins[@]}" "$web_user" "$account"; do
  case $login in
  '' | -* | *[!A-Za-z0-9._-]*) echo "Not a login: $login." >&2; exit 2 ;;
  esac
done
# The account's home and the program's folder are written down as given.
case $prefix in
'' | /*) ;;
*) echo "--prefix needs a full path (one that starts with /), not $prefix." >&2; exit 2 ;;
esac
if [ "$(id -u)" != 0 ]; then
  echo "An installation is made and removed by root." >&2
  exit 1
fi
if [ -n "$prefix" ]; then
  data=$prefix/zemtra
  bin=$prefix/bin
else
  data=/usr/local/zemtra
  bin=/usr/local/bin
fi

# Removes only an installation the account owns: its home is the data
# directory, and the program and the data directory there are of its group.
# Anything else (another prefix, an account another installation uses)
# refuses in one line before anything is removed.
owned_by_account() {
  if ! getent passwd "$account" >/dev/null; then
    echo "There is no account $account: nothing removed (name the installation's --account)." >&2
    return 1
  fi
  if [ "$(getent passwd "$account" | cut -d: -f6)" != "$data" ]; then
    echo "The account $account has the home $(getent passwd "$account" | cut -d: -f6), not $data: it is" \
      "another installation's; nothing removed (name the installation's --prefix and --account)." >&2
    return 1
  fi
  local group file
  group=$(id -g "$account")
  for file in "$bin/zemtra" "$data"; do
    if [ -e "$file" ] || [ -L "$file" ]; then
      if [ -L "$file" ] || [ "$(stat -c %g "$file")" != "$group" ]; then
        echo "$file is not of the group of the account $account: it is another installation's; nothing removed." >&2
        return 1
      fi
    fi
  done
}

if $remove; then
  owned_by_account || exit 1
  rm -f "$bin/zemtra"
  rm -rf "$data"
  if getent passwd "$account" >/dev/null; then
    userdel "$account"
  fi
  if getent group "$account" >/dev/null; then
    groupdel "$account"
  fi
  echo "Removed: $bin/zemtra, $data and the account $account."
  exit 0
fi

if [ -e "$data" ] || [ -e "$bin/zemtra" ]; then
  echo "$data or $bin/zemtra exists already: remove the installation first (--remove)." >&2
  exit 1
fi
if ! getent passwd "$account" >/dev/null; then
  useradd --system --user-group --home-dir "$data" --no-create-home --shell /usr/sbin/nologin \
    --comment "zemtra installation" "$account"
fi
if [ "$(getent passwd "$account" | cut -d: -f6)" != "$data" ]; then
  echo "The account $account exists with another home directory than $data." >&2
  exit 1
fi
# The program finds its data directory as the home of the account named as
# its group.
if [ "$(id -gn "$account")" != "$account" ]; then
  echo "The account $account exists with another group than $account." >&2
  exit 1
fi
install -d -o root -g root -m 0755 "$bin"
# Set-group-id, so that what a run makes there has the account's group
# whoever runs it.
install -d -o "$account" -g "$account" -m 2770 "$data"
# The program as the account runs it, not set-group-id yet: it takes the
# data directory from TYKDIR, as any run that is not set-group-id does.
install -o root -g "$account" -m 0755 "$program" "$bin/zemtra"
as_account() {
  setpriv --reuid "$account" --regid "$account" --init-groups env -i PATH=/usr/bin:/bin HOME="$data" \
    TYKDIR="$data" "$@"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
cp -r "$root/setup" "$root/scripts/prepare-data.sh" "$work/"
mkdir -p "$work/scripts" && mv "$work/prepare-data.sh" "$work/scripts/"
chmod -R a+rX "$work"
(cd "$data" && as_account "$work/scripts/prepare-data.sh" "$bin/zemtra")
# The administrators' group.
{
  echo '% Group: WexAdministrators {'
  echo '  Comment = "Administrators of this installation";'
  for login in "${admins[@]}"; do
    echo "  UserId = \"$login\";"
  done
  echo '}'
} >"$work/admins.td"
(cd "$data" && as_account "$bin/zemtra" -compile "$work/admins.td" >/dev/null)
# The time database, made by the account (which it admits as a person),
# with access control on from the start: the account's load switches it on,
# as the owner of the data files.
printf '%%TramvokDump {\n %%Settings {\n  AccessControl = 1;\n }\n}\n' >"$work/settings.dmp"
chmod 0644 "$work/settings.dmp"
(cd "$data" && printf 'y\nload %s\ndump check.dmp\n' "$work/settings.dmp" | as_account "$bin/zemtra" -cmd \
  >"$work/load.log" 2>&1)
switched=$(grep -c 'AccessControl = 1;' "$data/check.dmp" || true)
rm -f "$data/check.dmp"
if [ "$switched" != 1 ]; then
  cat "$work/load.log" >&2
  echo "Access control could not be switched on in $data: the installation is left for --remove." >&2
  exit 1
fi
echo "$web_user" >"$data/zemtra_web.login"
chown -R "$account:$account" "$data"
find "$data" -type f -exec chmod 0660 {} +
chmod 2770 "$data"
chmod 2755 "$bin/zemtra"
echo "Installed: $bin/zemtra (root's, set-group-id $account), data directory $data."
