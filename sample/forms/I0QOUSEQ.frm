# Form 5, Equipment and Asset List: every field on one page, in the order of its ids.
form 5
page 615 298

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Equipment and Asset List"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOUSEQ"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Description"
field Q1 380 58 210 16 font 4 display 8
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Date bought"
field Q2 380 82 90 16 font 4 display 8
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Cost"
field Q3 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Depreciation rate (percent)"
field Q4 510 130 80 16 font 4 display 4
text 16 156 30 16 font 5 "5"
text 44 156 300 16 font 4 "Depreciation this year"
field Q5 440 154 150 16 font 4 display 4
field Q6 16 180 14 14 font 4
ellipse 16 180 14 14
text 40 180 360 16 font 4 "New equipment"
field Q7 16 204 14 14 font 4
ellipse 16 204 14 14
text 40 204 360 16 font 4 "Used equipment"
end 16 234 24 14
