// More locals than a function has registers is a compile error at the
// local that does not fit.
local a = 1;
local v0 = a; local v1 = a; local v2 = a; local v3 = a; local v4 = a; local v5 = a; local v6 = a; local v7 = a; local v8 = a; local v9 = a;
local v10 = a; local v11 = a; local v12 = a; local v13 = a; local v14 = a; local v15 = a; local v16 = a; local v17 = a; local v18 = a; local v19 = a;
local v20 = a; local v21 = a; local v22 = a; local v23 = a; local v24 = a; local v25 = a; local v26 = a; local v27 = a; local v28 = a; local v29 = a;
local v30 = a; local v31 = a; local v32 = a; local v33 = a; local v34 = a; local v35 = a; local v36 = a; local v37 = a; local v38 = a; local v39 = a;
local v40 = a; local v41 = a; local v42 = a; local v43 = a; local v44 = a; local v45 = a; local v46 = a; local v47 = a; local v48 = a; local v49 = a;
local v50 = a; local v51 = a; local v52 = a; local v53 = a; local v54 = a; local v55 = a; local v56 = a; local v57 = a; local v58 = a; local v59 = a;
local v60 = a; local v61 = a; local v62 = a; local v63 = a; local v64 = a; local v65 = a; local v66 = a; local v67 = a; local v68 = a; local v69 = a;
local v70 = a; local v71 = a; local v72 = a; local v73 = a; local v74 = a; local v75 = a; local v76 = a; local v77 = a; local v78 = a; local v79 = a;
local v80 = a; local v81 = a; local v82 = a; local v83 = a; local v84 = a; local v85 = a; local v86 = a; local v87 = a; local v88 = a; local v89 = a;
local v90 = a; local v91 = a; local v92 = a; local v93 = a; local v94 = a; local v95 = a; local v96 = a; local v97 = a; local v98 = a; local v99 = a;
local v100 = a; local v101 = a; local v102 = a; local v103 = a; local v104 = a; local v105 = a; local v106 = a; local v107 = a; local v108 = a; local v109 = a;
local v110 = a; local v111 = a; local v112 = a; local v113 = a; local v114 = a; local v115 = a; local v116 = a; local v117 = a; local v118 = a; local v119 = a;
local v120 = a; local v121 = a; local v122 = a; local v123 = a; local v124 = a; local v125 = a; local v126 = a; local v127 = a; local v128 = a; local v129 = a;
local v130 = a; local v131 = a; local v132 = a; local v133 = a; local v134 = a; local v135 = a; local v136 = a; local v137 = a; local v138 = a; local v139 = a;
local v140 = a; local v141 = a; local v142 = a; local v143 = a; local v144 = a; local v145 = a; local v146 = a; local v147 = a; local v148 = a; local v149 = a;
local v150 = a; local v151 = a; local v152 = a; local v153 = a; local v154 = a; local v155 = a; local v156 = a; local v157 = a; local v158 = a; local v159 = a;
local v160 = a; local v161 = a; local v162 = a; local v163 = a; local v164 = a; local v165 = a; local v166 = a; local v167 = a; local v168 = a; local v169 = a;
local v170 = a; local v171 = a; local v172 = a; local v173 = a; local v174 = a; local v175 = a; local v176 = a; local v177 = a; local v178 = a; local v179 = a;
local v180 = a; local v181 = a; local v182 = a; local v183 = a; local v184 = a; local v185 = a; local v186 = a; local v187 = a; local v188 = a; local v189 = a;
local v190 = a; local v191 = a; local v192 = a; local v193 = a; local v194 = a; local v195 = a; local v196 = a; local v197 = a; local v198 = a; local v199 = a;
local v200 = a; local v201 = a; local v202 = a; local v203 = a; local v204 = a; local v205 = a; local v206 = a; local v207 = a; local v208 = a; local v209 = a;
local v210 = a; local v211 = a; local v212 = a; local v213 = a; local v214 = a; local v215 = a; local v216 = a; local v217 = a; local v218 = a; local v219 = a;
local v220 = a; local v221 = a; local v222 = a; local v223 = a; local v224 = a; local v225 = a; local v226 = a; local v227 = a; local v228 = a; local v229 = a;
local v230 = a; local v231 = a; local v232 = a; local v233 = a; local v234 = a; local v235 = a; local v236 = a; local v237 = a; local v238 = a; local v239 = a;
local v240 = a; local v241 = a; local v242 = a; local v243 = a; local v244 = a; local v245 = a; local v246 = a; local v247 = a; local v248 = a; local v249 = a;
local v250 = a; local v251 = a; local v252 = a; local v253 = a; local v254 = a; local v255 = a; local v256 = a; local v257 = a; local v258 = a; local v259 = a;
// expect: Error [internal compiler error: too many locals]
// expect exit status: 1
// expect stderr: report_too_many_locals.nut line = (29) column = (64) : error internal compiler error: too many locals
