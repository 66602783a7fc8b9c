# Form 8, New York Business Registration: every field on one page, in the order of its ids.
form 8
page 615 274

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "New York Business Registration"
text 440 12 170 16 font 4 colour 1 "Sample form I0QONYRG"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Legal name"
field D1 380 58 210 16 font 4 display 8
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Business address"
field D2 380 82 210 16 font 4 display 8
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Owner identification number"
field D3 380 106 210 16 font 4 display 8
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Telephone"
field D4 380 130 210 16 font 4 display 8
text 16 156 30 16 font 5 "5"
text 44 156 300 16 font 4 "Date the business started"
field D5 380 154 90 16 font 4 display 8
text 16 180 30 16 font 5 "6"
text 44 180 300 16 font 4 "County"
field D6 380 178 210 16 font 4 display 8
end 16 210 24 14
