#!/bin/sh
# Scenario G's check: the options page after a new start shows the options the first start
# stored (volume, display mode, rule options): both pictures are the same.
shots=${E2E_SHOTS:-$E2E_WORK/../shots1}
cmp -s "$shots/g-options-chosen.png" "$shots/g-options-restored.png" || {
  echo "the options page after a new start differs from the one the options were left on"
  exit 1
}
