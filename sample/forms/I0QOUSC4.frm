# Form 10, Cash Flow Forecast: one page, receipts above payments.
form 10
page 615 560

area 0 0 614 44 colour 11
text 16 8 400 28 font 13 colour 8 "Cash Flow Forecast"
text 430 14 170 16 font 4 colour 1 "Sample form I0QOUSC4"
rule 0 44 614 44 pen 2

text 16 60 160 16 font 4 "Period of the forecast"
field CF1 180 58 260 16 font 4 display 8
text 16 84 160 16 font 4 "First day of the period"
field CF2 180 82 90 16 font 4 display 8

box 8 110 598 150 pen 0
area 9 111 597 18 colour 2
text 16 113 300 16 font 5 "Receipts"
text 16 138 24 16 font 5 "1"
text 44 138 300 16 font 4 "Cash at the start of the period"
field CF3 440 136 150 16 font 4 display 4
text 16 162 24 16 font 5 "2"
text 44 162 300 16 font 4 "Cash sales"
field CF4 440 160 150 16 font 4 display 4
text 16 186 24 16 font 5 "3"
text 44 186 300 16 font 4 "Collections from customers"
field CF5 440 184 150 16 font 4 display 4
rule 440 206 590 206 pen 1
text 16 216 24 16 font 5 "4"
text 44 216 300 16 font 5 "Total receipts (add lines 2 and 3)"
field CF6 440 214 150 16 font 5 display 4

box 8 270 598 150 pen 0
area 9 271 597 18 colour 2
text 16 273 300 16 font 5 "Payments"
text 16 298 24 16 font 5 "5"
text 44 298 300 16 font 4 "Purchases"
field CF7 440 296 150 16 font 4 display 4
text 16 322 24 16 font 5 "6"
text 44 322 300 16 font 4 "Wages"
field CF8 440 320 150 16 font 4 display 4
text 16 346 24 16 font 5 "7"
text 44 346 300 16 font 4 "Rent and other costs"
field CF9 440 344 150 16 font 4 display 4
rule 440 366 590 366 pen 1
text 16 376 24 16 font 5 "8"
text 44 376 300 16 font 5 "Total payments (add lines 5 to 7)"
field CF10 440 374 150 16 font 5 display 4

text 16 436 24 16 font 5 "9"
text 44 436 300 16 font 4 "Net cash flow (line 4 less line 8)"
field CF11 440 434 150 16 font 4 display 4
text 16 460 24 16 font 5 "10"
text 44 460 300 16 font 5 "Cash at the end (line 1 plus line 9)"
field CF12 440 458 150 16 font 5 display 4
area 436 480 158 3 colour 0
text 16 494 24 16 font 5 "11"
text 44 494 380 16 font 4 "Payments as a share of receipts, percent"
field CF13 520 492 70 16 font 4 display 4
end 16 526 24 14
