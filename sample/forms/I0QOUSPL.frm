# Form 2, Business Income Statement: every field on one page, in the order of its ids.
form 2
page 615 490

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Business Income Statement"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOUSPL"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "A"
text 44 60 300 16 font 4 "Name of the business"
field B1 380 58 210 16 font 4 display 8
text 16 84 30 16 font 5 "B"
text 44 84 300 16 font 4 "Accounting method"
field B2 380 82 210 16 font 4 display 8
text 16 108 30 16 font 5 "1"
text 44 108 300 16 font 4 "Gross receipts or sales"
field L1 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "2"
text 44 132 300 16 font 4 "Returns and allowances"
field L2 440 130 150 16 font 4 display 4
text 16 156 30 16 font 5 "3"
text 44 156 300 16 font 4 "Net receipts (line 1 less line 2)"
field L3 440 154 150 16 font 4 display 4
text 16 180 30 16 font 5 "4"
text 44 180 300 16 font 4 "Cost of goods sold"
field L4 440 178 150 16 font 4 display 4
text 16 204 30 16 font 5 "5"
text 44 204 300 16 font 4 "Gross profit (line 3 less line 4)"
field L5 440 202 150 16 font 4 display 4
text 16 228 30 16 font 5 "6"
text 44 228 300 16 font 4 "Supplies, rent and utilities"
field L6 440 226 150 16 font 4 display 4
text 16 252 30 16 font 5 "7"
text 44 252 300 16 font 4 "Wages"
field L7 440 250 150 16 font 4 display 4
text 16 276 30 16 font 5 "8"
text 44 276 300 16 font 4 "Other expenses"
field L8 440 274 150 16 font 4 display 4
text 16 300 30 16 font 5 "9"
text 44 300 300 16 font 4 "Total expenses (lines 6 to 8)"
field L9 440 298 150 16 font 4 display 4
text 16 324 30 16 font 5 "10"
text 44 324 300 16 font 4 "Net profit (line 5 less line 9)"
field L10 440 322 150 16 font 4 display 4
text 16 348 30 16 font 5 "11"
text 44 348 300 16 font 4 "Profit margin (percent)"
field L11 510 346 80 16 font 4 display 4
field B3 16 372 14 14 font 4
text 40 372 360 16 font 4 "This is the final statement"
text 16 396 30 16 font 5 "D"
text 44 396 300 16 font 4 "Last day of the year covered"
field B4 380 394 90 16 font 4 display 8
end 16 426 24 14
