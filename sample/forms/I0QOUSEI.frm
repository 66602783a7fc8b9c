# Form 1, Employer Identification Application: every field on one page, in the order of its ids.
form 1
page 615 466

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Employer Identification Application"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOUSEI"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Legal name"
field A1 380 58 210 16 font 4 display 8
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Trade name, if different"
field A2 380 82 210 16 font 4 display 8
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Street address"
field A3 380 106 210 16 font 4 display 8
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "City"
field A4 380 130 210 16 font 4 display 8
text 16 156 30 16 font 5 "5"
text 44 156 300 16 font 4 "State"
field A5 380 154 210 16 font 4 display 8
text 16 180 30 16 font 5 "6"
text 44 180 300 16 font 4 "Social security number of the owner"
field A6 380 178 210 16 font 4 display 8
text 16 204 30 16 font 5 "7"
text 44 204 300 16 font 4 "Telephone"
field A7 380 202 210 16 font 4 display 8
text 16 228 30 16 font 5 "8"
text 44 228 300 16 font 4 "Date the business started"
field A8 380 226 90 16 font 4 display 8
text 16 252 30 16 font 5 "9"
text 44 252 300 16 font 4 "Employees expected in the next 12 months"
field A9 440 250 150 16 font 4 display 4
field E1 16 276 14 14 font 4
ellipse 16 276 14 14
text 40 276 360 16 font 4 "A sole proprietor"
field E2 16 300 14 14 font 4
ellipse 16 300 14 14
text 40 300 360 16 font 4 "A partnership"
field E3 16 324 14 14 font 4
ellipse 16 324 14 14
text 40 324 360 16 font 4 "A corporation"
field A10 16 348 14 14 font 4
text 40 348 360 16 font 4 "Has paid wages before"
text 16 372 30 16 font 5 "11"
text 44 372 300 16 font 4 "Date wages were first paid"
field A11 380 370 90 16 font 4 display 8
end 16 402 24 14
