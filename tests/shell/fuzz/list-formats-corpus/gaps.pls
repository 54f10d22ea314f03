[playlist]
NumberOfEntries=2
File1=http://h/one.mp3
Title1=One
Length1=-1
File3=two.mp3
Length3=125
Title3 = Two 
file10=/abs/ten.ogg
; File4=c.mp3
[other]
File5=x
Version=2
