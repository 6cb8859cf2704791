#!/bin/bash
# A Slurm job array that runs the points of a planned sweep in blocks, for sweeps with more
# points than the cluster lets one array hold (Slurm's MaxArraySize). Task t runs points
# (t - 1) * BLOCK + 1 .. t * BLOCK, the last task only up to N.
#
#   N=$(rflow sweep case.REC --set ... --plan /shared/sweeps/sweep1)
#   BLOCK=100
#   sbatch --array=1-$(( (N + BLOCK - 1) / BLOCK )) \
#          --export=ALL,PLAN=/shared/sweeps/sweep1,N=$N,BLOCK=$BLOCK sweep-blocks.sbatch
#
# The task fails (exit 1) only when a point could not write its row; a run that failed
# writes a row that says why, as in the in-process sweep.
#SBATCH --job-name=sweep-blocks
#SBATCH --cpus-per-task=1
#SBATCH --time=02:00:00
set -u
: "${PLAN:?set PLAN to the sweep folder (sbatch --export=ALL,PLAN=...,N=...)}"
: "${N:?set N to the number of points that rflow sweep --plan printed}"
: "${SLURM_ARRAY_TASK_ID:?run this as a Slurm job array (sbatch --array=...)}"
block=${BLOCK:-100}
rflow=${RFLOW:-rflow}
first=$(( (SLURM_ARRAY_TASK_ID - 1) * block + 1 ))
last=$(( SLURM_ARRAY_TASK_ID * block ))
[ "$last" -le "$N" ] || last=$N
status=0
for ((p = first; p <= last; p++)); do
  "$rflow" sweep --point "$PLAN" "$p" || status=1
done
exit $status
