# Form 111, Vehicle Expense Worksheet: every field on one page, in the order of its ids.
form 111
page 615 274

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Vehicle Expense Worksheet"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOAUTO"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Vehicle"
field V1 380 58 210 16 font 4 display 8
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Business miles"
field V2 440 82 150 16 font 4 display 4
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Total miles"
field V3 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Business use (percent)"
field V4 510 130 80 16 font 4 display 4
text 16 156 30 16 font 5 "5"
text 44 156 300 16 font 4 "Vehicle expenses"
field V5 440 154 150 16 font 4 display 4
text 16 180 30 16 font 5 "6"
text 44 180 300 16 font 4 "Business part of the expenses"
field V6 440 178 150 16 font 4 display 4
end 16 210 24 14
