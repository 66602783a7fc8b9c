# Form 113, Mileage Log: every field on one page, in the order of its ids.
form 113
page 615 226

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Mileage Log"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOLOGS"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Trip"
field M1 380 58 210 16 font 4 display 8
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Date"
field M2 380 82 90 16 font 4 display 8
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Miles"
field M3 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Purpose"
field M4 380 130 210 16 font 4 display 8
end 16 162 24 14
